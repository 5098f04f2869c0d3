pragma ComponentBehavior: Bound
import QtQuick
import Theme

// Three layers of cloud whose billowing edge points right. When the bank is closed, each reaches past the middle.
Item {
    id: bank

    property real closed: 0
    property real seed: 0

    anchors.fill: parent

    Repeater {
        model: [
            {color: "#463a86", lead: 30},
            {color: "#7562b8", lead: -150},
            {color: "#b3a2e6", lead: -330}
        ]

        Rectangle {
            id: sheet

            required property var modelData
            required property int index
            readonly property real overhang: 130

            x: (bank.width / 2 + overhang + 30) * (bank.closed - 1)
            width: bank.width / 2 + modelData.lead
            height: bank.height
            color: modelData.color

            Repeater {
                model: Math.ceil(bank.height / 130) + 1

                RoundedBox {
                    required property int index

                    x: sheet.width - width / 2
                    y: index * 130 - sheet.index * 40 - height / 2 + 30
                    width: 195 + 45 * Math.sin(index * 2.4 + sheet.index * 1.7 + bank.seed)
                    height: width
                    radius: width / 2
                    color: sheet.color
                }
            }
        }
    }
}
