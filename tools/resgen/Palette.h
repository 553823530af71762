#pragma once

#include <QColor>

// The few colours every picture of the program is drawn from. Each hue has a
// darker partner for its one-pixel outline, which keeps small glyphs readable
// on the light watermark as well as on the darker table colours.
namespace jigsaws::resgen::palette {

inline const QColor Ink{0x33, 0x41, 0x4F};
inline const QColor InkSoft{0x5B, 0x67, 0x75};
inline const QColor Paper{0xFF, 0xFF, 0xFF};

inline const QColor Blue{0x3D, 0x7C, 0xC9};
inline const QColor BlueDark{0x2A, 0x5C, 0x9A};
inline const QColor BlueLight{0xCF, 0xE3, 0xF7};

inline const QColor Green{0x3B, 0xA5, 0x5C};
inline const QColor GreenDark{0x2B, 0x7D, 0x45};
inline const QColor GreenLight{0x9F, 0xD8, 0x8A};

inline const QColor Red{0xD9, 0x53, 0x4F};
inline const QColor RedDark{0xA9, 0x3C, 0x39};

inline const QColor Amber{0xF2, 0xB3, 0x3D};
inline const QColor AmberDark{0xB9, 0x7E, 0x16};

inline const QColor Purple{0x8E, 0x6C, 0xC4};
inline const QColor PurpleDark{0x65, 0x4A, 0x93};

inline const QColor Grey{0x8C, 0x96, 0xA3};
inline const QColor GreyLight{0xC9, 0xD0, 0xD8};

inline const QColor Cardboard{0xD9, 0xA4, 0x5B};
inline const QColor CardboardDark{0x9C, 0x6B, 0x2E};
inline const QColor CardboardInside{0x8E, 0x60, 0x2A};

// The grey of the box windows' bars, which their buttons stand on.
inline const QColor BarFace{0xD4, 0xD0, 0xC8};

} // namespace jigsaws::resgen::palette
