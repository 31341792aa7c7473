#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Where a window may go on the screen; all rectangles are window frames.
namespace WindowPlace {

// The rectangle moved the shortest way into the area; one larger than the
// area keeps its top left corner inside.
QRect Inside(QRect frame, const QRect &area);

// A frame of the given size centred on the other frame's lower right corner,
// pushed into the work area.
QRect AtLowerRightCorner(const QRect &other, const QSize &size, const QRect &work);

// The place nearest to the frame inside the work area that overlaps none of
// the obstacles; none when the obstacles leave no such room.
std::optional<QRect> AwayFrom(const QRect &frame, const QRect &work, const QList<QRect> &obstacles);

} // namespace WindowPlace
