import QtQuick
import Theme

// Holds one dialog above the other screens.
Item {
    z: Theme.dialogLevel
}
