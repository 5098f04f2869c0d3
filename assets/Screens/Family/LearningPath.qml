pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The learning path explained to a parent: the maker's apps light up one after the other along a path that ends in
// the app that keeps it, a caption fades in, and the parent may go there now or later.
Modal {
    id: page

    Backdrop {}

    Stage {
        Panel {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.gap, 900)
            height: content.implicitHeight + 4 * Theme.gap

            Column {
                id: content

                x: 2 * Theme.gap
                y: 2 * Theme.gap
                width: parent.width - 4 * Theme.gap
                spacing: Theme.gap

                TitleText {
                    objectName: "title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                BodyText {
                    objectName: "body"
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Row {
                    id: path

                    readonly property real iconSize: Math.min(140, (content.width - 3 * 60) / 4)

                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    Repeater {
                        objectName: "icons"

                        delegate: Row {
                            id: stop

                            required property string icon
                            required property real border
                            required property real grow
                            required property real turn
                            required property real fill

                            Item {
                                width: path.iconSize
                                height: path.iconSize

                                Rectangle {
                                    anchors.centerIn: parent
                                    width: parent.width + 12
                                    height: width
                                    radius: width * 0.24
                                    color: "#ffd27a"
                                    opacity: stop.border
                                }

                                Picture {
                                    anchors.fill: parent
                                    scale: stop.grow
                                    rotation: stop.turn
                                    path: stop.icon
                                }
                            }

                            Item {
                                visible: stop.fill >= 0
                                width: 60
                                height: path.iconSize

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 6
                                    width: parent.width - 12
                                    height: 10
                                    radius: 5
                                    color: "#e8dcc0"
                                }

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: 6
                                    width: (parent.width - 12) * Math.max(0, stop.fill)
                                    height: 10
                                    radius: 5
                                    color: "#ffb04a"
                                }
                            }
                        }
                    }
                }

                BodyText {
                    objectName: "caption"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.bold: true
                    opacity: 0
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gap

                    ChunkyButton {
                        id: maybeLater

                        objectName: "maybeLater"
                        color: Theme.secondary
                        KeyNavigation.tab: letsGo
                        KeyNavigation.backtab: letsGo
                        KeyNavigation.right: letsGo
                    }

                    // The keyboard starts here as the page comes, so that Return or Space goes to the path.
                    ChunkyButton {
                        id: letsGo

                        objectName: "letsGo"
                        focus: true
                        KeyNavigation.tab: maybeLater
                        KeyNavigation.backtab: maybeLater
                        KeyNavigation.left: maybeLater
                    }
                }
            }
        }
    }
}
