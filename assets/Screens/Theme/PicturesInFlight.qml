pragma Singleton
import QtQuick

// Tells the window of each picture whose painting starts or ends, so that a watched window shows no screen before its
// pictures.
QtObject {
    // The picture that told last: set and cleared again, so that every telling is a change.
    property Item picture

    function tell(changed: Item) {
        picture = changed;
        picture = null;
    }
}
