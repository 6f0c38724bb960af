#include "engine/math/Quaternion.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/detail/Basis.h"

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Rotations are built in double and rounded once, so composed Euler angles do not drift.
struct DQuat {
    double x, y, z, w;
};

DQuat Mul(DQuat a, DQuat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The divisions of a quaternion by its length run side by side: each lane is the division
// written out alone, to the bit.
using D2 = double __attribute__((vector_size(16)));
using F4 = float __attribute__((vector_size(16)));

Quaternion ToFloat(DQuat q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 0.0)) return Quaternion::identity;
    const D2 xy = D2{q.x, q.y} / n, zw = D2{q.z, q.w} / n;
    return {static_cast<float>(xy[0]), static_cast<float>(xy[1]), static_cast<float>(zw[0]), static_cast<float>(zw[1])};
}

struct DVec {
    double x, y, z;
};

DVec DCross(DVec a, DVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double DDot(DVec a, DVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double DLength(DVec a) { return std::sqrt(DDot(a, a)); }
DVec Scaled(DVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
DVec FromVector(Vector3 v) { return {v.x, v.y, v.z}; }

DVec AnyPerpendicular(DVec n) {
    DVec c = DCross(n, {1.0, 0.0, 0.0});
    if (DDot(c, c) < 1e-6) c = DCross(n, {0.0, 1.0, 0.0});
    return Scaled(c, 1.0 / DLength(c));
}

// Wraps radians into degrees in [0, 360) after rounding to float (which can land on 360).
float WrapDegrees(double radians) {
    double deg = radians / kDegToRad;
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg);
    if (f >= 360.0f) f -= 360.0f;
    if (f < 0.0f) f += 360.0f;
    return f + 0.0f;  // no negative zero
}

}  // namespace

namespace detail {

Quaternion QuaternionFromBasis(const Basis& b) {
    const auto& m = b.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    DQuat q;
    // Pick the largest diagonal term so the square root never sees a small difference.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        q = {0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        q = {(m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s};
    }
    return ToFloat(q);
}

Basis BasisFromQuaternion(Quaternion qf) {
    double x = qf.x, y = qf.y, z = qf.z, w = qf.w;
    double n = x * x + y * y + z * z + w * w;
    double s = n > 0.0 ? 2.0 / n : 0.0;
    Basis b;
    b.m[0][0] = 1.0 - s * (y * y + z * z);
    b.m[0][1] = s * (x * y - w * z);
    b.m[0][2] = s * (x * z + w * y);
    b.m[1][0] = s * (x * y + w * z);
    b.m[1][1] = 1.0 - s * (x * x + z * z);
    b.m[1][2] = s * (y * z - w * x);
    b.m[2][0] = s * (x * z - w * y);
    b.m[2][1] = s * (y * z + w * x);
    b.m[2][2] = 1.0 - s * (x * x + y * y);
    return b;
}

}  // namespace detail

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

namespace {

// A turn about one axis alone: multiplied out with the other two (of zero angles, either sign),
// the product holds exactly the sine in that axis's place, the cosine, and +0 elsewhere, so the
// products are skipped. Axis 0, 1, 2: x, y, z.
Quaternion OneAxis(int axis, double h) {
    const double s = std::sin(h), c = std::cos(h);
    const double n = std::sqrt(s * s + c * c);
    if (!(n > 0.0)) return Quaternion::identity;
    const D2 sc = D2{s, c} / n;
    Quaternion q(0.0f, 0.0f, 0.0f, static_cast<float>(sc[1]));
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = static_cast<float>(sc[0]);
    return q;
}

}  // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    double hx = ex * kDegToRad * 0.5, hy = ey * kDegToRad * 0.5, hz = ez * kDegToRad * 0.5;
    const int zeros = (hx == 0.0) + (hy == 0.0) + (hz == 0.0);
    if (zeros == 3) return identity;
    if (zeros == 2) return hx != 0.0 ? OneAxis(0, hx) : hy != 0.0 ? OneAxis(1, hy) : OneAxis(2, hz);
    // Most other rotations turn about two axes: a zero angle's sine (of either sign) and cosine
    // are known exactly, so the library is not asked for them.
    const auto sine = [](double h) { return h == 0.0 ? h : std::sin(h); };
    const auto cosine = [](double h) { return h == 0.0 ? 1.0 : std::cos(h); };
    DQuat qx{sine(hx), 0.0, 0.0, cosine(hx)};
    DQuat qy{0.0, sine(hy), 0.0, cosine(hy)};
    DQuat qz{0.0, 0.0, sine(hz), cosine(hz)};
    // Z first, then X, then Y: the rightmost factor acts first.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    detail::Basis b = detail::BasisFromQuaternion(*this);
    const auto& m = b.m;
    // With R = Ry * Rx * Rz: m12 = -sin(pitch), (m02, m22) = cos(pitch) * (sin(yaw), cos(yaw)),
    // (m10, m11) = cos(pitch) * (sin(roll), cos(roll)).
    double cosPitch = std::sqrt(m[0][2] * m[0][2] + m[2][2] * m[2][2]);
    double pitch = std::atan2(-m[1][2], cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m[0][2], m[2][2]);
        roll = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; report it all as yaw.
        roll = 0.0;
        yaw = std::atan2(-m[2][0], m[0][0]);
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    DVec a = FromVector(axis);
    double len = DLength(a);
    if (!(len > 1e-12)) return identity;
    double half = angle * kDegToRad * 0.5;
    double s = std::sin(half) / len;
    return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                         static_cast<double>(w) * w);
    if (!(n > 0.0)) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    double qw = w / n;
    if (qw > 1.0) qw = 1.0;
    if (qw < -1.0) qw = -1.0;
    angle = static_cast<float>(2.0 * std::acos(qw) / kDegToRad);
    double s = std::sqrt(1.0 - qw * qw);
    if (s < 1e-7) {
        axis = Vector3::right;
        return;
    }
    axis = {static_cast<float>(x / n / s), static_cast<float>(y / n / s), static_cast<float>(z / n / s)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    DVec f = FromVector(forward);
    double fl = DLength(f);
    if (!(fl > 1e-12)) return identity;
    f = Scaled(f, 1.0 / fl);
    DVec r = DCross(FromVector(upwards), f);
    double rl = DLength(r);
    if (!(rl > 1e-6)) return FromToRotation(Vector3::forward, forward);
    r = Scaled(r, 1.0 / rl);
    DVec u = DCross(f, r);
    detail::Basis b{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return detail::QuaternionFromBasis(b);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    DVec a = FromVector(fromDirection), b = FromVector(toDirection);
    double la = DLength(a), lb = DLength(b);
    if (!(la > 1e-12) || !(lb > 1e-12)) return identity;
    a = Scaled(a, 1.0 / la);
    b = Scaled(b, 1.0 / lb);
    double d = DDot(a, b);
    if (d < -1.0 + 1e-12) {
        DVec axis = AnyPerpendicular(a);
        return ToFloat({axis.x, axis.y, axis.z, 0.0});
    }
    // Half-way quaternion: axis a x b scaled by sin, w = 1 + cos, normalised.
    DVec c = DCross(a, b);
    return ToFloat({c.x, c.y, c.z, 1.0 + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (!(n > 0.0f)) return identity;
    const F4 r = F4{-q.x, -q.y, -q.z, q.w} / n;
    return {r[0], r[1], r[2], r[3]};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    DQuat qa{a.x, a.y, a.z, a.w}, qb{b.x, b.y, b.z, b.w};
    double dot = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (dot < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9999995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(dot > 1.0 ? 1.0 : dot);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return ToFloat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    Quaternion r{a.x * u + sign * b.x * t, a.y * u + sign * b.y * t, a.z * u + sign * b.z * t,
                 a.w * u + sign * b.w * t};
    return Normalize(r);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    const F4 r = F4{q.x, q.y, q.z, q.w} / mag;
    return {r[0], r[1], r[2], r[3]};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace engine
