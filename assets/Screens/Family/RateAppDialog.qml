import QtQuick
import QtQuick.Layouts
import Theme

// Asks a player who has finished the first island whether they like the game: a happy face leads to the store's
// review, a sad one to a box for what could be better, which goes to the people who make it.
Item {
    id: dialog

    // Set by the controller once the player has said no.
    property bool feedbackShown: false

    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        id: animator

        objectName: "animator"
    }

    Modal {
        id: modal

        active: animator.visibleParameter
        opacity: active ? 1 : 0
        visible: active || opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: animator.stateLength * 1000
            }
        }

        Backdrop {
            objectName: "overlay"
        }

        Stage {
            Panel {
                id: ratePanel

                visible: !dialog.feedbackShown
                anchors.centerIn: parent
                width: 680
                height: rateContent.implicitHeight + 4 * Theme.gap
                scale: 0.85 + 0.15 * modal.opacity
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                ColumnLayout {
                    id: rateContent

                    anchors.fill: parent
                    anchors.margins: 2 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        objectName: "title"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    BodyText {
                        objectName: "message"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    RowLayout {
                        spacing: 3 * Theme.gap
                        Layout.alignment: Qt.AlignHCenter

                        ChunkyButton {
                            objectName: "no"
                            Layout.preferredWidth: 140
                            Layout.preferredHeight: 140
                            horizontalPadding: 0
                            color: "#d9d0f2"

                            contentItem: Text {
                                text: "\u2639"
                                font.pixelSize: 84
                                color: Theme.ink
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                Accessible.ignored: true
                            }
                        }

                        ChunkyButton {
                            objectName: "yes"
                            Layout.preferredWidth: 140
                            Layout.preferredHeight: 140
                            horizontalPadding: 0

                            contentItem: Text {
                                text: "\u263a"
                                font.pixelSize: 84
                                color: Theme.ink
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                Accessible.ignored: true
                            }
                        }
                    }
                }

                CloseButton {
                    objectName: "closeRate"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                }
            }

            Panel {
                objectName: "feedbackPanel"
                visible: dialog.feedbackShown
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(Theme.gap, parent.height * 0.12)
                width: 760
                height: feedbackContent.implicitHeight + 4 * Theme.gap

                ColumnLayout {
                    id: feedbackContent

                    anchors.fill: parent
                    anchors.margins: 2 * Theme.gap
                    spacing: Theme.gap

                    BodyText {
                        objectName: "feedbackTitle"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    RoundedBox {
                        color: "white"
                        radius: 20
                        edgeColor: Theme.paperEdge
                        edgeWidth: 4
                        Layout.fillWidth: true
                        Layout.preferredHeight: 200

                        TextEdit {
                            objectName: "input"
                            anchors.fill: parent
                            anchors.margins: Theme.gap
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.bodySize
                            color: Theme.ink
                            wrapMode: TextEdit.Wrap
                            focus: dialog.feedbackShown
                            Accessible.role: Accessible.EditableText
                        }
                    }

                    ChunkyButton {
                        objectName: "submit"
                        Layout.alignment: Qt.AlignHCenter
                    }
                }

                CloseButton {
                    objectName: "closeFeedback"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                }
            }
        }
    }
}
