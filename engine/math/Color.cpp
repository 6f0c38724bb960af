#include "engine/math/Color.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::uint8_t ToByte(float unit) {
    // Clamp01 passes NaN through; the checked conversion turns it into INT_MIN, whose low byte is 0.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(unit) * 255.0f) & 0xFF);
}

std::uint8_t TruncateToByte(float value) {
    // Past the ends of an unclamped lerp a channel wraps to its low byte (300 gives 44, -1 gives
    // 255) instead of saturating; going through the checked conversion keeps that defined.
    return static_cast<std::uint8_t>(static_cast<unsigned>(Mathf::ToIntChecked(value)) & 0xFFu);
}

}  // namespace

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
    }
}

float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    // Hexcone model: the largest channel is the value; the hue sector (0, 2 or 4 sixths for
    // red, green, blue) is picked by it and offset by the other two.
    float offset, dominant, c1, c2;
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        offset = 4.0f;
        dominant = rgb.b;
        c1 = rgb.r;
        c2 = rgb.g;
    } else if (rgb.g > rgb.r) {
        offset = 2.0f;
        dominant = rgb.g;
        c1 = rgb.b;
        c2 = rgb.r;
    } else {
        offset = 0.0f;
        dominant = rgb.r;
        c1 = rgb.g;
        c2 = rgb.b;
    }
    v = dominant;
    if (v == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    float smallest = c1 > c2 ? c2 : c1;
    float diff = v - smallest;
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (c1 - c2) / diff;
    } else {
        s = 0.0f;
        h = offset + (c1 - c2);
    }
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out = white;
    if (s == 0.0f) {
        out.r = out.g = out.b = v;
    } else if (v == 0.0f) {
        out.r = out.g = out.b = 0.0f;
    } else {
        float sector = h * 6.0f;
        float whole = Mathf::Floor(sector);
        float t = sector - whole;
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * t);
        float u = v * (1.0f - s * (1.0f - t));
        // h = 1 lands on sector 6 and a slightly negative h on -1: both wrap to red's neighbours.
        switch (static_cast<int>(whole)) {
            case -1:
                out.r = v;
                out.g = p;
                out.b = q;
                break;
            case 0:
                out.r = v;
                out.g = u;
                out.b = p;
                break;
            case 1:
                out.r = q;
                out.g = v;
                out.b = p;
                break;
            case 2:
                out.r = p;
                out.g = v;
                out.b = u;
                break;
            case 3:
                out.r = p;
                out.g = q;
                out.b = v;
                break;
            case 4:
                out.r = u;
                out.g = p;
                out.b = v;
                break;
            case 5:
                out.r = v;
                out.g = p;
                out.b = q;
                break;
            case 6:
                out.r = v;
                out.g = u;
                out.b = p;
                break;
            default: out.r = out.g = out.b = 0.0f; break;
        }
        if (!hdr) {
            out.r = Mathf::Clamp(out.r, 0.0f, 1.0f);
            out.g = Mathf::Clamp(out.g, 0.0f, 1.0f);
            out.b = Mathf::Clamp(out.b, 0.0f, 1.0f);
        }
    }
    return out;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

std::uint8_t Color32::operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {TruncateToByte(x.r + (y.r - x.r) * t), TruncateToByte(x.g + (y.g - x.g) * t),
            TruncateToByte(x.b + (y.b - x.b) * t), TruncateToByte(x.a + (y.a - x.a) * t)};
}

}  // namespace engine
