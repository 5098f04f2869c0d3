pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The places of a game-profile screen, row by row. A row of fewer places than would fit stands in the middle as a
// full one does.
Flow {
    id: slots

    readonly property int slotWidth: 210
    readonly property int columns: Math.max(1, Math.floor((width + spacing) / (slotWidth + spacing)))
    // Empty places take no room.
    readonly property int shown: {
        let count = 0;
        for (let i = 0; i < places.count; ++i) {
            const place = places.itemAt(i) as GameProfileSlot;
            if (place && place.kind !== "empty")
                ++count;
        }
        return count;
    }

    spacing: Theme.gap
    leftPadding: Math.max(0, (width - Math.min(columns, Math.max(1, shown)) * (slotWidth + spacing) + spacing) / 2)

    Repeater {
        id: places

        objectName: "slots"

        // The places stand beside the repeater rather than in it, so they hide with it by hand: a list put away as
        // its child is picked takes no second press.
        delegate: GameProfileSlot {
            required kind
            required label
            required avatar
            required selected
            visible: kind !== "empty" && places.visible
        }
    }
}
