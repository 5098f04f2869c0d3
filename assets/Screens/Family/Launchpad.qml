pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The launchpad of the maker's apps at dusk: one app's island at a time on an endless reel, play or download below
// it, and a drawer that slides up with what the app is. The controller moves the reel and the drawer frame by frame.
Item {
    id: launchpad

    property real reelX: 0
    property real launchAlpha: 0
    property real homeAlpha: 1
    property real learnMoreAlpha: 0
    // Stage units for each unit of the drawer's scrolling; open, it covers seven tenths of the screen.
    readonly property real drawerUnit: drawerScroll.height * 0.7 / 200

    signal leftPressed()
    signal rightPressed()

    anchors.fill: parent
    focus: true
    Keys.onLeftPressed: leftPressed()
    Keys.onRightPressed: rightPressed()

    DuskSky {}

    Repeater {
        // A quiet sky of a few glimmers.
        model: [[0.08, 0.06, 5], [0.22, 0.14, 3], [0.41, 0.05, 4], [0.63, 0.11, 3], [0.79, 0.04, 5],
                [0.91, 0.17, 3], [0.14, 0.26, 3], [0.52, 0.22, 4], [0.86, 0.3, 3], [0.33, 0.33, 2]]

        Rectangle {
            required property var modelData

            x: launchpad.width * modelData[0]
            y: launchpad.height * modelData[1]
            width: modelData[2] * launchpad.height / 768
            height: width
            radius: width / 2
            color: "#fff6d8"
            opacity: 0.8
        }
    }

    Stage {
        id: stage

        Item {
            objectName: "home"
            anchors.fill: parent

            Item {
                id: reel

                objectName: "reel"
                // With the launch buttons below it, in the middle of the screen.
                y: Math.max(Theme.gap + 96, (parent.height - height - 144) / 2)
                width: parent.width
                height: Math.min(parent.height * 0.62, parent.width * 1.1)

                Item {
                    x: launchpad.reelX
                    width: parent.width
                    height: parent.height

                    Repeater {
                        objectName: "elements"

                        delegate: LaunchpadElement {
                            required shown
                            required elementX
                            required island
                            required logo
                            required buttonColor
                            required logoY
                            required logoScale
                            required alpha
                            required learnMoreAlpha
                            required learnMoreEnabled
                            required appName
                        }
                    }
                }
            }

            Item {
                objectName: "launchButtons"
                anchors.horizontalCenter: parent.horizontalCenter
                y: reel.y + reel.height + Theme.gap
                width: 360
                height: 120
                opacity: launchpad.launchAlpha

                ChunkyButton {
                    objectName: "play"
                    anchors.fill: parent
                    color: Theme.primary
                    text: "Play"
                    font.pixelSize: Theme.titleSize
                }

                ChunkyButton {
                    objectName: "download"
                    anchors.fill: parent
                    color: "#8fe3c8"
                    text: "Download"
                }
            }

            Item {
                objectName: "homeButtons"
                anchors.fill: parent
                opacity: launchpad.homeAlpha

                ChunkyButton {
                    objectName: "profile"
                    x: Theme.gap
                    y: Theme.gap
                    width: 96
                    horizontalPadding: 0
                    color: Theme.secondary
                    text: "Profile"

                    contentItem: Text {
                        text: "\u263a"
                        font.pixelSize: 52
                        color: Theme.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                }

                ChunkyButton {
                    objectName: "settings"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.gap
                    width: 96
                    horizontalPadding: 0
                    color: Theme.secondary
                    text: "Settings"

                    contentItem: Text {
                        text: "\u2699"
                        font.pixelSize: 48
                        color: Theme.ink
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                }
            }
        }

        Flickable {
            id: drawerScroll

            objectName: "drawerScroll"
            anchors.fill: parent
            visible: false
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: height + learnMoreMenu.height

            Panel {
                id: learnMoreMenu

                objectName: "learnMoreMenu"
                x: Theme.gap / 2
                y: drawerScroll.height
                width: drawerScroll.width - Theme.gap
                height: Math.max(drawerScroll.height * 1.1, content.implicitHeight + 4 * Theme.gap)

                Column {
                    id: content

                    x: 2 * Theme.gap
                    y: 2 * Theme.gap
                    width: parent.width - 4 * Theme.gap
                    spacing: Theme.gap

                    Row {
                        spacing: Theme.gap
                        width: parent.width

                        Picture {
                            objectName: "appIcon"
                            width: 160
                            height: 160
                        }

                        Column {
                            width: parent.width - 160 - Theme.gap - 96
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter

                            TitleText {
                                objectName: "title"
                                width: parent.width
                                wrapMode: Text.Wrap
                            }

                            BodyText {
                                objectName: "age"
                                width: parent.width
                            }

                            Item {
                                // The drawer's own buttons, which come and go with the close button.
                                width: 280
                                height: 76
                                enabled: learnMoreButtons.enabled
                                opacity: launchpad.learnMoreAlpha

                                ChunkyButton {
                                    objectName: "drawerPlay"
                                    anchors.fill: parent
                                    text: "Play"
                                }

                                ChunkyButton {
                                    objectName: "drawerDownload"
                                    anchors.fill: parent
                                    color: "#8fe3c8"
                                    text: "Download"
                                }
                            }
                        }
                    }

                    BodyText {
                        objectName: "body"
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Column {
                        objectName: "quote"
                        width: parent.width
                        spacing: 8

                        BodyText {
                            objectName: "quoteBody"
                            width: parent.width
                            wrapMode: Text.Wrap
                            font.italic: true
                        }

                        BodyText {
                            objectName: "quoteAuthor"
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                        }
                    }

                    Flow {
                        width: parent.width
                        spacing: Theme.gap

                        Repeater {
                            objectName: "screenshots"

                            delegate: Image {
                                required property string file
                                required property bool shown

                                visible: shown && status === Image.Ready
                                width: (content.width - Theme.gap) / 2
                                height: width * 0.75
                                fillMode: Image.PreserveAspectFit
                                source: file ? "file://" + file : ""
                                sourceSize.width: width * 2
                            }
                        }
                    }
                }

                Item {
                    id: learnMoreButtons

                    objectName: "learnMoreButtons"
                    anchors.fill: parent
                    opacity: launchpad.learnMoreAlpha

                    CloseButton {
                        objectName: "closeLearnMore"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: Theme.gap
                    }
                }
            }
        }
    }
}
