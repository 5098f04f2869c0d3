import QtQuick
import QtQuick.Layouts
import Theme

// The family's sign-in place: a daylight sky with the host's logo, and one of two panels at a time. The first offers
// an account that the family already uses in another of the maker's apps; the second waits while the sign-in page is
// open in the browser, with its message, retry and cancel.
Item {
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 0.7; color: "#d7f1ff" }
            GradientStop { position: 1; color: "#fff6e0" }
        }
    }

    Stage {
        Item {
            objectName: "loading"
            anchors.fill: parent
            visible: false
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.gap * 2

            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                height: 220
                path: "Images/Family/Logo"
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 680
                height: Math.max(sharedPanel.visible ? sharedPanel.height : 0,
                                 webPanel.visible ? webPanel.height : 0)

                Panel {
                    id: sharedPanel

                    objectName: "sharedLogin"
                    width: parent.width
                    height: shared.implicitHeight + 4 * Theme.gap
                    color: "#f2fbff"
                    Accessible.role: Accessible.Dialog
                    Accessible.name: account.text

                    ColumnLayout {
                        id: shared

                        anchors.fill: parent
                        anchors.margins: 2 * Theme.gap
                        spacing: Theme.gap

                        BodyText {
                            objectName: "loggedInLabel"
                            horizontalAlignment: Text.AlignHCenter
                            Layout.fillWidth: true
                        }

                        TitleText {
                            id: account

                            objectName: "username"
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideMiddle
                            Layout.fillWidth: true
                        }

                        ChunkyButton {
                            objectName: "continueButton"
                            Layout.alignment: Qt.AlignHCenter
                        }

                        ChunkyButton {
                            objectName: "dontUseAccountButton"
                            color: Theme.secondary
                            Layout.alignment: Qt.AlignHCenter
                        }
                    }
                }

                Panel {
                    id: webPanel

                    objectName: "webLogin"
                    width: parent.width
                    height: web.implicitHeight + 4 * Theme.gap
                    color: "#f2fbff"
                    Accessible.role: Accessible.Dialog
                    Accessible.name: message.text

                    ColumnLayout {
                        id: web

                        anchors.fill: parent
                        anchors.margins: 2 * Theme.gap
                        spacing: Theme.gap

                        SpinnerDots {
                            id: spinner

                            // How far the ring has turned, from 0 to 1. It shows in 48 steps, 20 a second: smooth to
                            // the eye, while the window paints it in one frame of three.
                            property real turn
                            readonly property int steps: 48

                            objectName: "webSpinner"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 120
                            Layout.preferredHeight: 120
                            scale: 120 / implicitWidth
                            rotation: Math.floor(turn * steps) * 360 / steps
                            NumberAnimation on turn {
                                from: 0
                                to: 1
                                duration: 2400
                                loops: Animation.Infinite
                                running: spinner.visible
                            }
                        }

                        BodyText {
                            id: message

                            objectName: "message"
                            horizontalAlignment: Text.AlignHCenter
                            Layout.fillWidth: true
                        }

                        // Its room is kept while the buttons wait to be offered, so that the panel and the logo
                        // above it stay where they are when one comes.
                        RowLayout {
                            spacing: Theme.gap
                            Layout.alignment: Qt.AlignHCenter
                            Layout.minimumHeight: cancel.implicitHeight

                            ChunkyButton {
                                objectName: "retryButton"
                            }

                            ChunkyButton {
                                id: cancel

                                objectName: "cancelButton"
                                color: Theme.secondary
                            }
                        }
                    }
                }
            }
        }
    }
}
