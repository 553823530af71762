#pragma once

#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// An affine map of the plane, built up from translations and scalings each
// applied after the ones before, with the rectangle of the source it is meant
// to carry.
class TAffineTransformation {
public:
    const TFloatRect& SrcRect() const { return FSrcRect; }
    void SetSrcRect(const TFloatRect& Rect) { FSrcRect = Rect; }

    // Back to the identity.
    void Clear();
    void Translate(double Dx, double Dy);
    void Scale(double Sx, double Sy);

    TFloatPoint Transform(TFloatPoint P) const;

private:
    friend void Transform(TBitmap32& Dst, const TBitmap32& Src,
                          const TAffineTransformation& Transformation);

    // x' = A x + B y + C, y' = D x + E y + F
    double FA = 1, FB = 0, FC = 0;
    double FD = 0, FE = 1, FF = 0;
    TFloatRect FSrcRect;
};

// Every Dst pixel whose centre maps back into the transformation's source
// rectangle (cut to Src) takes the Src colour at that position, sampled
// bilinearly between the centres of the four nearest Src pixels (the edge
// pixels repeat beyond the border). Other Dst pixels are left alone.
void Transform(TBitmap32& Dst, const TBitmap32& Src, const TAffineTransformation& Transformation);

} // namespace jigsaws
