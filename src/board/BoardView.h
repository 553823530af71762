#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

// How the table is shown in the board control: a table point t appears at the
// control point t x Zoom + Offset (control pixels, which Qt calls logical
// pixels), and at that point x DevicePixelRatio on the screen's own pixels.
// Every position the model keeps is a table position; only painting and the
// pointer pass through the view.
class TBoardView {
public:
    // The zoom can grow this far beyond one table pixel to a control pixel.
    static constexpr double MaxZoom = 4.0;
    // One step of the keys or of the wheel.
    static constexpr double ZoomStep = 1.25;
    // The zoom `steps` steps of ZoomStep away from `zoom` (negative: out), as
    // Zoom In and Zoom Out take them. A step that would pass over one stops
    // on it, so that stepping from any fit zoom reaches the picture's own
    // pixels; from one the steps go on by the steady factor. The wheel keeps
    // the steady factor, so that a turn there and back returns exactly.
    static double SteppedZoom(double zoom, double steps);

    double Zoom() const { return FZoom; }
    TFloatPoint Offset() const { return FOffset; }
    double DevicePixelRatio() const { return FDevicePixelRatio; }
    void SetDevicePixelRatio(double ratio) { FDevicePixelRatio = ratio; }

    // One table pixel to one screen pixel, the table's corner in the
    // control's: the board as it always was.
    bool IsOneToOne() const {
        return FZoom == 1.0 && FOffset == TFloatPoint{} && FDevicePixelRatio == 1.0;
    }

    // Screen pixels to a table pixel: the zoom on the screen's own pixels.
    double Scale() const { return FZoom * FDevicePixelRatio; }

    TFloatPoint TableToControl(TFloatPoint p) const;
    TFloatPoint ControlToTable(TFloatPoint p) const;
    // The whole control pixels that show any of the table rectangle, and the
    // whole table pixels under a control rectangle.
    TRect TableAreaToControl(const TRect& r) const;
    TRect ControlAreaToTable(const TRect& r) const;
    TFloatPoint TableToDevice(TFloatPoint p) const;
    TFloatPoint DeviceToTable(TFloatPoint p) const;

    // The least zoom that shows a table of tableWidth x tableHeight whole in a
    // control of controlWidth x controlHeight; never above one.
    static double FitZoom(int tableWidth, int tableHeight, int controlWidth, int controlHeight);

    // Shows the whole table, centred.
    void Fit(int tableWidth, int tableHeight, int controlWidth, int controlHeight);
    // Zooms by the factor, keeping the table point under the control point
    // where it is, within the fit zoom and MaxZoom.
    void ZoomAbout(double factor, TFloatPoint controlPoint, int tableWidth, int tableHeight,
                   int controlWidth, int controlHeight);
    // Moves the table by (dx, dy) control pixels.
    void ScrollBy(float dx, float dy, int tableWidth, int tableHeight, int controlWidth,
                  int controlHeight);
    // Keeps the zoom within its limits and the table in sight: along an axis
    // where it is shown smaller than the control it is centred, where larger
    // it covers the control.
    void Clamp(int tableWidth, int tableHeight, int controlWidth, int controlHeight);

    friend bool operator==(const TBoardView&, const TBoardView&) = default;

private:
    double FZoom = 1.0;
    TFloatPoint FOffset;
    double FDevicePixelRatio = 1.0;
};

} // namespace jigsaws
