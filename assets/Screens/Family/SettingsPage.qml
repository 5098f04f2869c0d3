import QtQuick
import QtQuick.Layouts
import Theme

// The parents' settings: a title bar with Back, two pages (the account with the interface language, and the
// children), and over them the panel of one child with its details form.
Item {
    id: page

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 1; color: "#e6f7ff" }
        }
    }

    Stage {
        ChunkyButton {
            objectName: "back"
            x: Theme.gap
            y: Theme.gap
            width: 96
            horizontalPadding: 0
            color: Theme.secondary
            text: "Back"

            contentItem: Text {
                text: "\u2190"
                font.pixelSize: 44
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }

        TitleText {
            objectName: "title"
            x: 140
            y: Theme.gap
            width: parent.width - 280
            height: 76
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }

        // The maker's apps, in an overlay over the page.
        ChunkyButton {
            objectName: "allGamesButton"
            x: parent.width - width - Theme.gap
            y: Theme.gap
            width: 96
            horizontalPadding: 0
            color: "#ffd27a"
            text: "Apps"

            contentItem: Grid {
                columns: 2
                spacing: 6
                leftPadding: (96 - 2 * 20 - 6) / 2
                topPadding: (69 - 2 * 20 - 6) / 2

                Repeater {
                    model: ["#3fb5a3", "#ff9ec4", "#7a8cf0", "#ffb347"]

                    Rectangle {
                        required property string modelData

                        width: 20
                        height: 20
                        radius: 6
                        color: modelData
                        border.color: Qt.darker(modelData, 1.4)
                        border.width: 2
                    }
                }
            }
        }

        Row {
            id: tabs

            anchors.horizontalCenter: parent.horizontalCenter
            y: 130
            spacing: Theme.gap

            ChunkyButton { objectName: "accountTab"; color: accountPage.visible ? Theme.primary : "#ffffff" }
            ChunkyButton { objectName: "myKidsTab"; color: myKidsPage.visible ? Theme.primary : "#ffffff" }
        }

        Panel {
            id: sheet

            anchors.horizontalCenter: parent.horizontalCenter
            y: 240
            width: Math.min(parent.width - 2 * Theme.gap, 960)
            height: parent.height - y - Theme.gap
            color: "#f2fbff"

            Item {
                id: accountPage

                objectName: "accountPage"
                anchors.fill: parent
                anchors.margins: 2 * Theme.gap

                Column {
                    width: parent.width
                    spacing: accountChoices.wide ? Theme.gap : 2 * Theme.gap

                    Column {
                        width: parent.width
                        spacing: Theme.gap

                        TitleText {
                            objectName: "languageTitle"
                            width: parent.width
                        }

                        Item {
                            id: languageStrip

                            objectName: "languageStrip"
                            property real offset: 0
                            // How far a finger has pulled the strip since the controller last took it, and whether
                            // a finger holds it now.
                            property real pulled: 0
                            readonly property bool held: dragger.active
                            property real lastTranslation: 0

                            width: parent.width
                            height: 96
                            clip: true

                            DragHandler {
                                id: dragger

                                target: null
                                yAxis.enabled: false
                                onActiveChanged: languageStrip.lastTranslation = 0
                                onTranslationChanged: {
                                    languageStrip.pulled += translation.x - languageStrip.lastTranslation
                                    languageStrip.lastTranslation = translation.x
                                }
                            }

                            Row {
                                x: parent.offset
                                spacing: 16

                                Repeater {
                                    objectName: "languages"

                                    delegate: LanguageOption {
                                        required label
                                        required selected
                                    }
                                }
                            }
                        }
                    }

                    // The account's buttons, the legal links and the account's deletion, one under the other; on a screen
                    // held sideways the links stand beside the account's buttons, so that nothing runs past the panel's
                    // foot, and the account's column is as wide as its widest button.
                    Item {
                        id: accountChoices

                        readonly property bool wide: page.width > page.height
                        readonly property real accountWidth: wide ? Math.max(loginButton.shownWidth,
                                                                             signupButton.shownWidth,
                                                                             logoutButton.shownWidth,
                                                                             deleteAccountLink.shownWidth)
                                                                  : width

                        width: parent.width
                        height: Math.max(accountButtons.height, legal.y + legal.height,
                                         deleteAccountLink.visible ? deleteAccountLink.y + deleteAccountLink.height : 0)

                        Flow {
                            id: accountButtons

                            width: accountChoices.accountWidth
                            spacing: Theme.gap

                            ChunkyButton {
                                id: loginButton

                                readonly property real shownWidth: visible ? implicitWidth : 0

                                objectName: "loginButton"
                            }

                            ChunkyButton {
                                id: signupButton

                                readonly property real shownWidth: visible ? implicitWidth : 0

                                objectName: "signupButton"
                                color: Theme.secondary
                            }

                            ChunkyButton {
                                id: logoutButton

                                readonly property real shownWidth: visible ? implicitWidth : 0

                                objectName: "logoutButton"
                                color: Theme.secondary
                            }
                        }

                        Column {
                            id: legal

                            x: accountChoices.wide ? accountChoices.accountWidth + 2 * Theme.gap : 0
                            y: accountChoices.wide ? 0 : accountButtons.height + 2 * Theme.gap
                            width: accountChoices.width - x
                            spacing: Theme.gap

                            Flow {
                                width: parent.width
                                spacing: Theme.gap

                                ChunkyButton { objectName: "privacyLink"; implicitHeight: 60; color: "#eef8ff" }
                                ChunkyButton { objectName: "termsLink"; implicitHeight: 60; color: "#eef8ff" }
                            }

                            BodyText {
                                objectName: "version"
                                width: parent.width
                            }
                        }

                        ChunkyButton {
                            id: deleteAccountLink

                            readonly property real shownWidth: visible ? implicitWidth : 0

                            objectName: "deleteAccountLink"
                            y: accountChoices.wide ? accountButtons.height + 2 * Theme.gap
                                                   : legal.y + legal.height + 2 * Theme.gap
                            color: Theme.danger
                        }
                    }
                }
            }

            Flickable {
                id: myKidsPage

                objectName: "myKidsPage"
                visible: false
                anchors.fill: parent
                anchors.margins: 2 * Theme.gap
                contentHeight: kids.height
                clip: true

                Flow {
                    id: kids

                    width: parent.width
                    spacing: Theme.gap
                    // Room for the ring round the current child.
                    padding: 10

                    Repeater {
                        objectName: "profiles"

                        delegate: ProfileButton {
                        required label
                        required avatar
                        required selected
                    }
                    }

                    ChunkyButton {
                        id: addProfile

                        objectName: "addProfile"
                        width: 210
                        height: 250
                        color: Theme.primary
                        radius: Theme.corner
                        text: "Add"
                        horizontalPadding: 14

                        contentItem: Column {
                            spacing: 8

                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "+"
                                font.pixelSize: 110
                                font.bold: true
                                color: Theme.ink
                                Accessible.ignored: true
                            }

                            // Two lines at most, broken between words; a word too long for the button (German
                            // has them) shrinks rather than breaks in the middle.
                            TitleText {
                                width: parent.width
                                height: 64
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: Theme.bodySize
                                wrapMode: Text.WordWrap
                                fontSizeMode: Text.Fit
                                minimumPixelSize: 16
                                text: addProfile.text
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }

        Panel {
            objectName: "profilePanel"
            visible: false
            anchors.fill: sheet
            color: "#fffdf6"

            // Side by side on a screen held sideways, one above the other on one held upright.
            GridLayout {
                anchors.fill: parent
                anchors.margins: 1.5 * Theme.gap
                columns: page.width > page.height ? 2 : 1
                columnSpacing: 2 * Theme.gap
                rowSpacing: 2 * Theme.gap

                ColumnLayout {
                    spacing: Theme.gap
                    Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                    Layout.preferredWidth: 400
                    Layout.maximumWidth: 400

                    ProfileButton {
                        objectName: "panelProfile"
                        label: ""
                        avatar: ""
                        selected: false
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 180
                        Layout.preferredHeight: 210
                    }

                    ChunkyButton { objectName: "editDetails"; color: "#ffffff"; Layout.fillWidth: true }
                    ChunkyButton { objectName: "learningPath"; color: "#ffd27a"; Layout.fillWidth: true }
                    ChunkyButton { objectName: "resetProgress"; visible: false; color: Theme.danger; Layout.fillWidth: true }
                    ChunkyButton { objectName: "deleteProfile"; color: Theme.danger; Layout.fillWidth: true }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumWidth: 320

                    Column {
                        objectName: "detailsForm"
                        visible: false
                        width: parent.width
                        spacing: Theme.gap / 2

                        BodyText { objectName: "nameLabel"; width: parent.width }

                        RoundedBox {
                            width: parent.width
                            height: 84
                            color: "white"
                            radius: 20
                            edgeColor: Theme.paperEdge
                            edgeWidth: 4

                            TextInput {
                                objectName: "nameField"
                                anchors.fill: parent
                                anchors.margins: Theme.gap
                                verticalAlignment: TextInput.AlignVCenter
                                clip: true
                                font.family: Theme.titleFont
                                font.pixelSize: Theme.titleSize
                                color: Theme.ink
                                Accessible.role: Accessible.EditableText
                                Accessible.name: "Name"
                            }
                        }

                        BodyText { objectName: "ageLabel"; width: parent.width }

                        RoundedBox {
                            objectName: "ageBackground"
                            width: 200
                            height: 84
                            color: "#ffffff"
                            radius: 20
                            edgeColor: Theme.paperEdge
                            edgeWidth: 4

                            TextInput {
                                objectName: "ageField"
                                anchors.fill: parent
                                horizontalAlignment: TextInput.AlignHCenter
                                verticalAlignment: TextInput.AlignVCenter
                                font.family: Theme.titleFont
                                font.pixelSize: Theme.titleSize
                                color: Theme.ink
                                maximumLength: 3
                                inputMethodHints: Qt.ImhDigitsOnly
                                validator: IntValidator { bottom: 0; top: 999 }
                                Accessible.role: Accessible.EditableText
                                Accessible.name: "Age"
                            }
                        }

                        Item { width: 1; height: Theme.gap / 2 }

                        Row {
                            spacing: Theme.gap

                            ChunkyButton { objectName: "save" }
                            ChunkyButton { objectName: "cancel"; color: Theme.secondary }
                        }
                    }
                }
            }
        }

        Panel {
            objectName: "allGames"
            // In front of the page above zero, behind it below.
            property real order: -2

            z: order
            visible: order > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: tabs.y
            width: sheet.width
            height: parent.height - y - Theme.gap
            color: "#fffdf6"

            TitleText {
                objectName: "allGamesTitle"
                x: 2 * Theme.gap
                y: Theme.gap
                width: parent.width - 4 * Theme.gap - 68 - Theme.gap
                height: 75
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20
            }

            CloseButton {
                objectName: "closeAllGames"
                x: parent.width - width - 2 * Theme.gap
                y: Theme.gap
            }

            Flickable {
                x: 2 * Theme.gap
                y: 75 + 2 * Theme.gap
                width: parent.width - 4 * Theme.gap
                height: parent.height - y - 2 * Theme.gap
                contentHeight: games.height
                clip: true

                Column {
                    id: games

                    width: parent.width
                    spacing: Theme.gap

                    Repeater {
                        objectName: "games"

                        delegate: GameRow {
                            required icon
                            required title
                            required subTitle
                            required buttonIcon
                        }
                    }
                }
            }
        }
    }
}
