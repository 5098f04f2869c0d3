pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

// The class import over the pupils' list: one tab a class, one row a pupil of the class that is open, and the link to
// the class page of the account's site. A pupil who is on the device already shows ticked and cannot be picked. In
// one mode each row imports its pupil; in the other the rows are picked and imported together.
Modal {
    id: screen

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Stage {
        Panel {
            anchors.fill: parent
            anchors.margins: 40

            CloseButton {
                objectName: "close"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                textKey: "Account.Profiles.Close"
                text: "Close"
            }

            TitleText {
                anchors.top: parent.top
                anchors.topMargin: 28
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 220
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 36
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                textKey: "Glimmerax.Profiles.ImportButton"
                text: "Import pupils"
            }

            Flickable {
                anchors.top: parent.top
                anchors.topMargin: 100
                anchors.left: parent.left
                anchors.leftMargin: 28
                anchors.right: parent.right
                anchors.rightMargin: 28
                height: 72
                clip: true
                contentWidth: tabs.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: tabs

                    spacing: 10

                    Repeater {
                        objectName: "tabs"

                        delegate: Item {
                            id: tab

                            required property string label
                            required property bool on

                            width: tabButton.width
                            height: tabButton.height

                            ChunkyButton {
                                id: tabButton

                                objectName: "tab"
                                implicitHeight: 64
                                horizontalPadding: 24
                                color: tab.on ? Theme.primary : Theme.secondary
                                text: tab.label
                                Accessible.checkable: true
                                Accessible.checked: tab.on
                            }
                        }
                    }
                }
            }

            Flickable {
                anchors.fill: parent
                anchors.topMargin: 184
                anchors.leftMargin: 28
                anchors.rightMargin: 28
                anchors.bottomMargin: 120
                clip: true
                contentHeight: rows.height
                boundsBehavior: Flickable.StopAtBounds
                opacity: studentList.count === 0 ? 0 : 1
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                    }
                }

                Column {
                    id: rows

                    width: parent.width
                    spacing: 8

                    Repeater {
                        id: studentList

                        objectName: "students"

                        delegate: StudentRow {
                            width: rows.width
                        }
                    }
                }
            }

            BodyText {
                objectName: "empty"
                anchors.centerIn: parent
                width: parent.width - 120
                horizontalAlignment: Text.AlignHCenter
                visible: false
                // The message comes in gently, as the list of an emptied class fades out.
                opacity: visible ? 1 : 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                    }
                }
                textKey: "Account.Profiles.Import.Empty"
                text: "Your classes have no pupils yet. Add them on the class page."
            }

            SpinnerDots {
                objectName: "waiting"
                anchors.centerIn: parent
                width: 90
                height: 90
            }

            ChunkyButton {
                objectName: "link"
                anchors.left: parent.left
                anchors.leftMargin: 28
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 28
                width: Math.min(implicitWidth, parent.width - importMultiple.width - 84)
                color: Theme.secondary
                contentItem: BodyText {
                    objectName: "linkText"
                    font.pixelSize: 20
                    font.underline: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    elide: Text.ElideMiddle
                    Accessible.ignored: true
                }
                Accessible.name: linkLabel.text
            }

            BodyText {
                id: linkLabel

                visible: false
                textKey: "Account.Profiles.Import.Link"
                text: "Open the class page"
            }

            ChunkyButton {
                id: importMultiple

                objectName: "importMultiple"
                anchors.right: parent.right
                anchors.rightMargin: 28
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 28
                textKey: "Account.Profiles.Import.Selected"
                text: "Import the pupils picked"
            }
        }
    }
}
