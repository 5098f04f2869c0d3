import QtQuick
import Theme

// The family host's splash: a daylight sky, over it the picture of the phone or of the tablet layout, which fills the
// screen, and a turning ring low on it. The controller picks the layout and then sets "playing", which brings the
// picture in.
Item {
    id: splash

    property bool playing: false
    property bool tablet: false
    readonly property real shown: playing ? 1 : 0

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 0.7; color: "#d7f1ff" }
            GradientStop { position: 1; color: "#fff6e0" }
        }
    }

    Picture {
        objectName: "phoneLogo"
        anchors.fill: parent
        path: "Images/Family/SplashPhone"
        fillMode: Image.PreserveAspectCrop
        opacity: splash.shown
        Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.OutQuad } }
    }

    Picture {
        objectName: "tabletLogo"
        visible: false
        anchors.fill: parent
        path: "Images/Family/SplashTablet"
        fillMode: Image.PreserveAspectCrop
        opacity: splash.shown
        Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.OutQuad } }
    }

    SpinnerDots {
        objectName: "phoneSpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.06
        width: Math.min(parent.width, parent.height) * 0.12
        height: width
        RotationAnimation on rotation { from: 0; to: 360; duration: 1600; loops: Animation.Infinite; running: splash.playing }
    }

    SpinnerDots {
        objectName: "tabletSpinner"
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.08
        width: Math.min(parent.width, parent.height) * 0.09
        height: width
        RotationAnimation on rotation { from: 0; to: 360; duration: 1600; loops: Animation.Infinite; running: splash.playing }
    }
}
