import QtQuick
import Theme

Item {
    z: Theme.spinnerLevel

    Modal {
        objectName: "veil"
        visible: false

        Backdrop {}

        Stage {
            Panel {
                anchors.centerIn: parent
                width: 232
                height: width
                radius: width / 2

                SpinnerDots {
                    objectName: "dots"
                    anchors.centerIn: parent
                }
            }
        }
    }
}
