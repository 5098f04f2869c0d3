pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Theme

T.Button {
    id: choice

    property string picture
    property string textKey
    property color color
    // Laid out for a screen taller than it is wide, as the choices then stand one above the other.
    property bool tall: false

    width: choice.tall ? 780 : 252
    height: choice.tall ? 250 : 320
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: RoundedBox {
        radius: 40
        color: Qt.darker(choice.color, 1.45)

        RoundedBox {
            y: choice.down ? 6 : 0
            width: parent.width
            height: parent.height - 8
            radius: 40
            color: choice.color
            edgeColor: Qt.darker(choice.color, 1.45)
            edgeWidth: 4
        }

        RoundedBox {
            visible: choice.visualFocus
            anchors.fill: parent
            anchors.margins: -8
            radius: 46
            color: "transparent"
            edgeColor: Theme.focusRing
            edgeWidth: 4
        }
    }

    contentItem: Grid {
        topPadding: choice.down ? 20 : 14
        leftPadding: choice.tall ? 24 : 0
        columns: choice.tall ? 2 : 1
        verticalItemAlignment: Grid.AlignVCenter
        horizontalItemAlignment: choice.tall ? Grid.AlignLeft : Grid.AlignHCenter

        Picture {
            width: 200
            height: 200
            path: choice.picture
        }

        // The three labels share one size, the one that the longest needs to stand on one line.
        TitleText {
            property int bestFitMaximumSize: choice.tall ? 36 : 26
            readonly property int bestFitSize: fontInfo.pixelSize

            objectName: choice.objectName + "Label"
            width: choice.tall ? choice.width - 248 : choice.width
            height: choice.tall ? 200 : 84
            leftPadding: 12
            rightPadding: 12
            font.pixelSize: bestFitMaximumSize
            text: choice.text
            wrapMode: Text.NoWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
