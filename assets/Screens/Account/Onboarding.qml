pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A grown-up without a class is sent to the account site to make one. The creature hops when the screen comes up.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25

    Animator {
        id: animator

        states: State {
            name: "Bounce"
        }
        onStateChanged: {
            if (state === "Bounce")
                hop.restart();
        }
    }

    Stage {
        Panel {
            objectName: "panel"
            anchors.centerIn: parent
            // Held sideways, the panel stands between the game's title and the legal links, and is drawn tighter to
            // fit there.
            anchors.verticalCenterOffset: screen.tall ? 0 : 50
            width: screen.tall ? 920 : 820
            height: content.implicitHeight + (screen.tall ? 4 : 3.5) * Theme.gap

            Column {
                id: content

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                // Room above the creature for its hop.
                anchors.topMargin: 2 * Theme.gap
                width: parent.width - 3 * Theme.gap
                spacing: (screen.tall ? 1.5 : 1) * Theme.gap

                Picture {
                    id: creature

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: screen.tall ? 180 : 150
                    height: width
                    path: "Images/Account/Avatars/owl"

                    SequentialAnimation {
                        id: hop

                        // A state cannot be left while it is being entered: the hop leaves it, so that the next
                        // bounce is a change again.
                        onFinished: animator.state = ""

                        NumberAnimation { target: creature; property: "y"; to: -40; duration: 220; easing.type: Easing.OutQuad }
                        NumberAnimation { target: creature; property: "y"; to: 0; duration: 420; easing.type: Easing.OutBounce }
                    }
                }

                BodyText {
                    objectName: "message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    // Large enough to read on an upright phone, where the panel cannot grow wider.
                    font.pixelSize: screen.tall ? 46 : 30
                }

                Item {
                    width: parent.width
                    height: screen.tall ? 144 : 96

                    ChunkyButton {
                        objectName: "goToAccount"
                        anchors.centerIn: parent
                        scale: screen.tall ? 1.5 : 1
                        textKey: "Glimmerax.UnconventionalOnboardingMenu.Button"
                        text: "Create my class"
                    }

                    SpinnerDots {
                        objectName: "spinner"
                        anchors.centerIn: parent
                        width: 96
                        height: 96
                        visible: false
                    }
                }
            }
        }
    }
}
