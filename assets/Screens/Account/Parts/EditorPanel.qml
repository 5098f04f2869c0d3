pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A pupil's name and the creature that stands for them, turned through with the arrows, over the dimmed list.
Modal {
    id: editorPanel

    required property string titleKey
    required property string titleText

    visible: false

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Panel {
        anchors.centerIn: parent
        width: 680
        height: 620

        CloseButton {
            objectName: "close"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            textKey: "Account.Profiles.Close"
            text: "Close"
        }

        TitleText {
            id: editorTitle

            anchors.top: parent.top
            anchors.topMargin: 34
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 200
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 36
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 22
            textKey: editorPanel.titleKey
            text: editorPanel.titleText
        }

        ArrowButton {
            objectName: "previous"
            anchors.verticalCenter: avatar.verticalCenter
            anchors.right: avatar.left
            anchors.rightMargin: Theme.gap
            arrow: "‹"
            Accessible.name: "Previous"
        }

        Picture {
            id: avatar

            objectName: "avatar"
            anchors.top: parent.top
            anchors.topMargin: 110
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 220
        }

        ArrowButton {
            objectName: "next"
            anchors.verticalCenter: avatar.verticalCenter
            anchors.left: avatar.right
            anchors.leftMargin: Theme.gap
            arrow: "›"
            Accessible.name: "Next"
        }

        RoundedBox {
            anchors.top: avatar.bottom
            anchors.topMargin: 28
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 120
            height: 84
            radius: 20
            color: "white"
            edgeColor: Theme.paperEdge
            edgeWidth: 4

            TextInput {
                objectName: "name"
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                font.family: Theme.titleFont
                font.pixelSize: 34
                color: Theme.ink
                maximumLength: 40
                clip: true
                focus: editorPanel.visible
                Accessible.role: Accessible.EditableText
                Accessible.name: editorTitle.text
            }
        }

        ChunkyButton {
            objectName: "validate"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(220, implicitWidth)
            textKey: "Glimmerax.Ok"
            text: "OK"
        }

        SpinnerDots {
            objectName: "spinner"
            anchors.centerIn: avatar
            width: 160
            height: 160
            visible: false
        }
    }
}
