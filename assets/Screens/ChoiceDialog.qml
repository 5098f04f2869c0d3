import QtQuick
import QtQuick.Layouts
import Theme

Item {
    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        id: animator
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
            id: stage

            Panel {
                id: panel

                readonly property real buttonsWidth: ok.implicitWidth + (cancel.visible ? cancel.implicitWidth + Theme.gap : 0)

                anchors.centerIn: parent
                width: Math.min(stage.width - 4 * Theme.gap, Math.max(640, buttonsWidth + 4 * Theme.gap))
                height: Math.min(stage.height - 4 * Theme.gap, content.implicitHeight + 3.5 * Theme.gap)
                scale: 0.85 + 0.15 * modal.opacity
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text || message.text
                Accessible.description: title.text ? message.text : ""

                ColumnLayout {
                    id: content

                    anchors.fill: parent
                    anchors.margins: 2 * Theme.gap
                    anchors.bottomMargin: 1.5 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        objectName: "title"
                        visible: text !== ""
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }

                    // A message too long for the screen scrolls, so that the buttons stay within reach.
                    Flickable {
                        id: scroller

                        visible: message.text !== ""
                        contentHeight: message.height
                        clip: interactive
                        interactive: contentHeight > height + 1
                        boundsBehavior: Flickable.StopAtBounds
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: message.height

                        BodyText {
                            id: message

                            objectName: "message"
                            width: scroller.width
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }

                    SpinnerDots {
                        objectName: "progress"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 96
                        Layout.preferredHeight: 96
                    }

                    GridLayout {
                        columns: panel.buttonsWidth > content.width + 1 ? 1 : 2
                        columnSpacing: Theme.gap
                        rowSpacing: Theme.gap / 2
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: false
                        Layout.fillHeight: false
                        Keys.onUpPressed: scroller.flick(0, 600)
                        Keys.onDownPressed: scroller.flick(0, -600)

                        ChunkyButton {
                            id: cancel

                            objectName: "cancel"
                            color: Theme.secondary
                            // A stray Return must not destroy anything.
                            focus: ok.warns && visible
                            Layout.alignment: Qt.AlignHCenter
                            KeyNavigation.tab: ok
                            KeyNavigation.backtab: close
                            KeyNavigation.right: ok
                        }

                        ChunkyButton {
                            id: ok

                            property color tint: "transparent"
                            readonly property bool warns: tint.a > 0

                            objectName: "ok"
                            // Deep enough for white letters.
                            color: warns ? Qt.darker(tint, 1.25) : Theme.primary
                            textColor: warns ? "white" : Theme.ink
                            focus: !(warns && cancel.visible)
                            Layout.alignment: Qt.AlignHCenter
                            KeyNavigation.tab: close
                            KeyNavigation.backtab: cancel
                            KeyNavigation.left: cancel
                        }
                    }
                }

                CloseButton {
                    id: close

                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                    KeyNavigation.tab: cancel
                    KeyNavigation.backtab: ok
                }
            }
        }
    }
}
