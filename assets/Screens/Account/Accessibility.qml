pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Theme
import "Parts"

// The accessibility menu: stepping through the screens, the voice that reads them, and how fast it speaks.
Item {
    id: screen

    // A phone held upright: the panel grows to stay large enough for a finger.
    readonly property bool tall: height > width * 1.25

    anchors.fill: parent
    z: Theme.dialogLevel

    Modal {
        active: true

        Backdrop {}

        Stage {
            id: stage

            Panel {
                anchors.centerIn: parent
                width: 640
                height: content.implicitHeight + 3 * Theme.gap
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / height)
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    width: parent.width - 3 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textKey: "Account.StatusMenu.Accessibility"
                        text: "Accessibility"
                    }

                    Switch {
                        objectName: "accessibility"
                        textKey: "Account.Accessibility.Navigation"
                        text: "Step through the screens"
                    }

                    Switch {
                        id: reader

                        objectName: "reader"
                        textKey: "Account.Accessibility.Reader"
                        text: "Read the screens aloud"
                    }

                    BodyText {
                        width: parent.width
                        textKey: "Account.Accessibility.SpeechRate"
                        text: "How fast the voice speaks"
                        opacity: rate.enabled ? 1 : 0.5
                    }

                    T.Slider {
                        id: rate

                        objectName: "speechRate"
                        width: parent.width
                        height: 56
                        from: 1
                        to: 100
                        stepSize: 1
                        enabled: reader.enabled
                        opacity: enabled ? 1 : 0.5
                        Accessible.name: "How fast the voice speaks"

                        background: RoundedBox {
                            x: rate.leftPadding
                            y: rate.topPadding + rate.availableHeight / 2 - height / 2
                            width: rate.availableWidth
                            height: 14
                            radius: 7
                            color: Theme.secondary

                            RoundedBox {
                                width: rate.visualPosition * parent.width
                                height: parent.height
                                radius: 7
                                color: Theme.primary
                            }
                        }

                        handle: RoundedBox {
                            x: rate.leftPadding + rate.visualPosition * (rate.availableWidth - width)
                            y: rate.topPadding + rate.availableHeight / 2 - height / 2
                            width: 48
                            height: 48
                            radius: 24
                            color: "white"
                            edgeColor: Theme.paperEdge
                            edgeWidth: 4
                        }
                    }
                }

                CloseButton {
                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                    textKey: "Account.TeacherCode.Close"
                }
            }
        }
    }
}
