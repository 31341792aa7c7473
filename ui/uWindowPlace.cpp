/*
 * Pure rectangle geometry for placing window frames: clamping into an area, centring on a corner,
 * and searching for the nearest spot that clears other frames.
 */
#include "ui/uWindowPlace.h"

#include <algorithm>
#include <limits>

namespace WindowPlace {

QRect Inside(QRect frame, const QRect &area)
{
    // std::max is applied last, so a frame wider than the area ends at the area's left edge: area
    // 0..99 and frame width 150 at 20 give min(20, -50) = -50, then max(0, -50) = 0.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

QRect AtLowerRightCorner(const QRect &other, const QSize &size, const QRect &work)
{
    // QRect::right() is left + width - 1, so the corner is taken from the size: the first pixel
    // past the bottom right.
    const QPoint corner = other.topLeft() + QPoint(other.width(), other.height());
    return Inside(QRect(corner - QPoint(size.width() / 2, size.height() / 2), size), work);
}

std::optional<QRect> AwayFrom(const QRect &frame, const QRect &work, const QList<QRect> &obstacles)
{
    // A nearest free place touches the work area's edges, an obstacle's edges
    // or stays on the frame's own line, so these lines are all to try.
    QList<int> lefts = {frame.left(), work.left(), work.right() - frame.width() + 1};
    QList<int> tops = {frame.top(), work.top(), work.bottom() - frame.height() + 1};
    for (const QRect &obstacle : obstacles) {
        lefts << obstacle.left() - frame.width() << obstacle.right() + 1;
        tops << obstacle.top() - frame.height() << obstacle.bottom() + 1;
    }
    std::optional<QRect> best;
    // Squared distances are kept in 64 bits so that large offsets cannot overflow.
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const int left : lefts) {
        for (const int top : tops) {
            const QRect place(QPoint(left, top), frame.size());
            if (!work.contains(place)
                || std::any_of(obstacles.begin(), obstacles.end(),
                               [&place](const QRect &obstacle) { return obstacle.intersects(place); }))
                continue;
            const qint64 dx = left - frame.left();
            const qint64 dy = top - frame.top();
            // The strict comparison keeps the first of equal candidates, and the frame's own line
            // comes first, so a frame that is already free comes back unchanged.
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = place;
            }
        }
    }
    // Empty when no candidate fits, for example when the frame is larger than the work area.
    return best;
}

} // namespace WindowPlace
