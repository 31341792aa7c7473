/*
 * Implements a scroll area that shows a millimetre drawing at a zoom: FScaler holds zoom, scroll
 * offsets and centring offsets, and each paint hands the owner a canvas built from a copy of it.
 * Zoom, size and extent changes go through UpdateScrollBars, which recomputes both bar ranges and
 * puts the bars in their middle, after which ZoomTo or resizeEvent set the wanted positions. Bar
 * moves by the user reach scrollContentsBy; moves the code makes itself are shielded by FArranging
 * and passed on explicitly through ScrollContentsTo. The wheel, drag auto-scroll and the fit mode
 * all drive these same paths.
 */
#include "render/uMMWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// One notch of a mouse wheel.
constexpr int WheelNotch = 120;

// A zoom or re-arrangement in progress: the contents are not repainted piece
// by piece and the user sees the busy cursor. Both end even when a step fails.
class TBusyRedraw
{
public:
    explicit TBusyRedraw(QWidget &view) : FView(view)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FView.setUpdatesEnabled(false);
    }
    ~TBusyRedraw()
    {
        FView.setUpdatesEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    }
    TBusyRedraw(const TBusyRedraw &) = delete;
    TBusyRedraw &operator=(const TBusyRedraw &) = delete;

private:
    QWidget &FView;
};

} // namespace

TMMWindow::TMMWindow(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The scaler counts in logical screen pixels; paintEvent adapts a copy of it to displays with
    // more device pixels.
    FScaler.SetupForDevice(TScaleDevice::sdScreen);

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Button);

    // Single shot: each tick re-arms the timer itself, so auto-scroll ends as soon as a tick finds
    // the pointer back inside.
    FAutoScrollTimer.setInterval(AutoScrollInterval);
    FAutoScrollTimer.setSingleShot(true);
    connect(&FAutoScrollTimer, &QTimer::timeout, this, &TMMWindow::AutoScrollTick);

    // Ranges for the default 85 x 55 mm world at the scaler's starting zoom.
    UpdateScrollBars();
}

TMMWindow::~TMMWindow() = default;

void TMMWindow::SetTemplateWidth(float Value) { SetExtent(FTemplateWidth, Value); }
void TMMWindow::SetTemplateHeight(float Value) { SetExtent(FTemplateHeight, Value); }
void TMMWindow::SetWorldWidth(float Value) { SetExtent(FWorldWidth, Value); }
void TMMWindow::SetWorldHeight(float Value) { SetExtent(FWorldHeight, Value); }

// Any extent changes the scroll ranges, so the bars are rebuilt, which also puts the scroll
// positions back to the middle of each range.
void TMMWindow::SetExtent(float &Extent, float Value)
{
    Extent = Value;
    UpdateScrollBars();
    viewport()->update();
}

void TMMWindow::SetZoom(float Value)
{
    ZoomAtCentre(Value);
}

void TMMWindow::SetAutoScroll(bool Value)
{
    FAutoScroll = Value;
    if (!Value)
        FAutoScrollTimer.stop();
}

// After the new zoom, UpdateScrollBars rebuilds the ranges; each scroll position is then the
// point's pixel position less the device offset and half the window: a point at 500 px, offset 0
// and a 400 px wide window give 300, clamped by SetScrollPosition.
void TMMWindow::ZoomTo(float Z, float CX, float CY)
{
    // Written so that a NaN lands on the lower limit.
    if (!(Z >= MinZoom))
        Z = MinZoom;
    if (Z > MaxZoom)
        Z = MaxZoom;
    {
        // The guard ends with this block, before the repaint below is asked for.
        TBusyRedraw busy(*viewport());
        FScaler.SetZoom(Z);
        UpdateScrollBars();
        SetScrollPosition(Qt::Horizontal,
                          FScaler.MMToLength(CX) - FScaler.DeviceOffsetX() - viewport()->width() / 2);
        SetScrollPosition(Qt::Vertical,
                          FScaler.MMToLength(CY) - FScaler.DeviceOffsetY() - viewport()->height() / 2);
    }
    viewport()->update();
    // A zoom by any route leaves fit mode; FitAll sets it again after calling this.
    FFitMode = 0;
    emit OnScroll();
}

void TMMWindow::ZoomAtCentre(float Z)
{
    // The millimetre point now under the window centre stays there at the new zoom.
    ZoomTo(Z, FScaler.XToMM(viewport()->width() / 2), FScaler.YToMM(viewport()->height() / 2));
    FFitMode = 0;
}

void TMMWindow::FitAll()
{
    // Each axis gives the zoom at which the template fits with 30 pixels to spare, and the smaller
    // wins: a 630 x 430 px window, an 85 x 55 mm template and 4 px per mm give (630-30)/340 = 1.76
    // and (430-30)/220 = 1.82, so 1.76. A window under 30 px, or a 0/0 division, ends at MinZoom
    // in ZoomTo.
    const float byHeight = (viewport()->height() - 30) / (FTemplateHeight * FScaler.PixelsPerMMY());
    const float byWidth = (viewport()->width() - 30) / (FTemplateWidth * FScaler.PixelsPerMMX());
    ZoomTo(std::min(byHeight, byWidth), FTemplateWidth / 2, FTemplateHeight / 2);
    FFitMode = 1;
}

QScrollBar &TMMWindow::Bar(Qt::Orientation Axis) const
{
    return *(Axis == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar());
}

void TMMWindow::SetCanvasScroll(Qt::Orientation Axis, int Value)
{
    if (Axis == Qt::Horizontal)
        FScaler.SetScrollX(Value);
    else
        FScaler.SetScrollY(Value);
}

void TMMWindow::UpdateScrollBars()
{
    // Range and value changes below would otherwise reach scrollContentsBy and be taken as scrolls
    // of the contents.
    QScopedValueRollback arranging(FArranging, true);
    UpdateAxis(Qt::Horizontal);
    UpdateAxis(Qt::Vertical);
}

// The range is the world's pixels beyond the window. With world 500 px, template 300 px and window
// 400 px: maximum 100, bar at 50 and device offset -100, which keeps the template in the world's
// middle. With world 300 px in a 400 px window the bar hides and the scroll offset is (300-400)/2
// = -50.
void TMMWindow::UpdateAxis(Qt::Orientation Axis)
{
    const bool horizontal = Axis == Qt::Horizontal;
    const int client = horizontal ? viewport()->width() : viewport()->height();
    const int worldPx = FScaler.MMToLength(horizontal ? FWorldWidth : FWorldHeight);
    const int templatePx = FScaler.MMToLength(horizontal ? FTemplateWidth : FTemplateHeight);
    const int maximum = std::max(0, worldPx - client);

    // A range of 0 hides the bar. The page step follows the client width on
    // both axes.
    QScrollBar &bar = Bar(Axis);
    bar.setRange(0, maximum);
    bar.setSingleStep(LineStep);
    // With maximum 600 and a 400 px wide window the page step is min(100, 80) = 80; it never drops
    // below 60.
    bar.setPageStep(std::max(std::min(maximum / 6, viewport()->width() / 5), 60));
    bar.setValue(maximum / 2);

    int deviceOffset = 0;
    if (maximum == 0) {
        // The world fits: a negative scroll offset centres the template in
        // the window.
        SetCanvasScroll(Axis, (templatePx - client) / 2);
    } else {
        SetCanvasScroll(Axis, bar.value());
        deviceOffset = (templatePx - worldPx) / 2;
    }
    if (horizontal)
        FScaler.SetDeviceOffsetX(deviceOffset);
    else
        FScaler.SetDeviceOffsetY(deviceOffset);
}

void TMMWindow::SetScrollPosition(Qt::Orientation Axis, int Pos)
{
    QScrollBar &bar = Bar(Axis);
    // An axis whose world fits keeps the centring offset UpdateAxis gave it.
    if (bar.maximum() <= 0)
        return;
    Pos = std::clamp(Pos, bar.minimum(), bar.maximum());
    {
        // This bar move does not pass through scrollContentsBy; the explicit call below handles it
        // once.
        QScopedValueRollback arranging(FArranging, true);
        bar.setValue(Pos);
    }
    ScrollContentsTo(Axis, Pos);
}

void TMMWindow::ScrollContentsTo(Qt::Orientation Axis, int Pos)
{
    // The whole window is drawn again rather than the old contents moved:
    // owners also draw things that stay in place, such as a logo in a corner.
    SetCanvasScroll(Axis, Pos);
    viewport()->update();
    emit OnScroll();
}

// Qt's deltas serve only to tell which axis moved; the canvas takes the bar's whole value, since
// it holds absolute scroll positions.
void TMMWindow::scrollContentsBy(int dx, int dy)
{
    if (FArranging)
        return;
    if (dx != 0)
        ScrollContentsTo(Qt::Horizontal, horizontalScrollBar()->value());
    if (dy != 0)
        ScrollContentsTo(Qt::Vertical, verticalScrollBar()->value());
}

void TMMWindow::resizeEvent(QResizeEvent *)
{
    // Saved before UpdateScrollBars centres the bars, then restored and clamped to the new ranges;
    // in fit mode the template is fitted anew instead.
    const int scrollX = FScaler.ScrollX();
    const int scrollY = FScaler.ScrollY();
    UpdateScrollBars();
    if (FFitMode == 1) {
        FitAll();
    } else {
        TBusyRedraw busy(*viewport());
        SetScrollPosition(Qt::Horizontal, scrollX);
        SetScrollPosition(Qt::Vertical, scrollY);
    }
    viewport()->update();
}

void TMMWindow::paintEvent(QPaintEvent *)
{
    // Qt's backing store already double-buffers the widget.
    QPainter painter(viewport());
    painter.setBrush(Qt::white);
    // A scaled screen is drawn on in its own pixels: text advances and
    // lines fall on them, not on the coarser grid of logical pixels.
    const qreal ratio = painter.deviceTransform().m11();
    TScaler geometry = FScaler;
    // At a ratio of 2 the painter is scaled by 1/2 and the copy gets twice the zoom and offsets,
    // so the owner draws in device pixels while FScaler itself stays in logical ones.
    if (ratio > 1) {
        painter.scale(1 / ratio, 1 / ratio);
        geometry.SetZoom(float(FScaler.Zoom() * ratio));
        geometry.SetScrollX(qRound(FScaler.ScrollX() * ratio));
        geometry.SetScrollY(qRound(FScaler.ScrollY() * ratio));
        geometry.SetDeviceOffsetX(qRound(FScaler.DeviceOffsetX() * ratio));
        geometry.SetDeviceOffsetY(qRound(FScaler.DeviceOffsetY() * ratio));
    }
    TScaleCanvas canvas(painter, geometry);
    emit OnPaint(canvas);
}

int TMMWindow::ConsumeWheelNotches(int Delta)
{
    // Touchpads report fractions of a notch; they add up to whole steps.
    FWheelRest += Delta;
    // Division truncates toward zero, so deltas 50, 50, 50 give 0, 0 and 1 notch with 30 left, and
    // a rest of -50 waits until it reaches -120.
    const int notches = FWheelRest / WheelNotch;
    FWheelRest -= notches * WheelNotch;
    return notches;
}

void TMMWindow::wheelEvent(QWheelEvent *event)
{
    // Only the vertical wheel delta counts.
    const int notches = ConsumeWheelNotches(event->angleDelta().y());
    const bool zoom = event->modifiers().testFlag(Qt::ControlModifier);
    // A negative delta is the wheel turned toward the user: zoom in, or
    // scroll down.
    for (int i = 0; i < std::abs(notches); ++i) {
        if (zoom)
            SetZoom(notches < 0 ? Zoom() * WheelZoomFactor : Zoom() / WheelZoomFactor);
        else
            verticalScrollBar()->triggerAction(notches < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
    }
    // Accepted even when no whole notch was reached, so the event does not travel on to a parent.
    event->accept();
}

void TMMWindow::mousePressEvent(QMouseEvent *event)
{
    // Only a left-button drag can start auto-scroll.
    if (event->button() == Qt::LeftButton) {
        FDragging = true;
        FMousePos = event->position().toPoint();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TMMWindow::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the moves arrive even outside the window.
    FMousePos = event->position().toPoint();
    // Inside the inner rectangle the timer stops; outside it is started once, not restarted on
    // every move.
    if (FAutoScroll && FDragging) {
        if (AutoScrollInner().contains(FMousePos))
            FAutoScrollTimer.stop();
        else if (!FAutoScrollTimer.isActive())
            FAutoScrollTimer.start();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TMMWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        FDragging = false;
        FAutoScrollTimer.stop();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

QRect TMMWindow::AutoScrollInner() const
{
    // The viewport shrunk by AutoScrollBorder on each side; a pointer outside it, even outside the
    // window, scrolls.
    return viewport()->rect().adjusted(AutoScrollBorder, AutoScrollBorder, -AutoScrollBorder, -AutoScrollBorder);
}

// Each tick moves at most one line step per axis toward the side the pointer lies beyond; a tick
// that finds the pointer inside returns without re-arming, which ends auto-scroll.
void TMMWindow::AutoScrollTick()
{
    const QRect inner = AutoScrollInner();
    if (inner.contains(FMousePos))
        return;
    emit OnBeforeAutoScroll();
    if (FMousePos.x() < inner.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (FMousePos.x() > inner.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (FMousePos.y() < inner.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (FMousePos.y() > inner.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Painted at once, so the owner's before and after signals bracket a drawn frame.
    viewport()->repaint();
    emit OnAfterAutoScroll();
    FAutoScrollTimer.start();
}
