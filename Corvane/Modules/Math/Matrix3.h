#pragma once
// The 3 x 3 matrix: determinant, inverse, Euler angles, homogeneous 2D point transforms and
// its own text forms.
//
// Euler angles follow R = Rz(phi) Ry(theta) Rx(psi) and are passed and returned as
// (theta, psi, phi).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Modules/Math/Matrix.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class Matrix3 : public Matrix {
public:
    Matrix3();
    explicit Matrix3(float value);
    // Nine values row by row (std::invalid_argument for any other count).
    explicit Matrix3(std::vector<float> values);
    Matrix3(std::initializer_list<std::initializer_list<float>> rows);
    // The top-left 3 x 3 of a matrix at least that large (std::invalid_argument otherwise).
    explicit Matrix3(const Matrix& m);

    static const Matrix3& zero();
    static const Matrix3& identity();

    // The rule of Sarrus on the top-left 3 x 3 of m.
    static float Determinant(const Matrix& m);
    // The adjugate over the determinant; nothing when the determinant is 0.
    static std::optional<Matrix3> Inverse(const Matrix& m);
    float Determinant() const override { return Determinant(*this); }

    static Matrix3 CreateFromEulerAnglesRad(float theta, float psi, float phi);
    static Matrix3 CreateFromEulerAnglesDeg(float theta, float psi, float phi);
    // The two (theta, psi, phi) solutions; NotImplementedError("Nope") at a pitch of exactly
    // +-90 degrees, where the angles are not unique.
    std::array<engine::Vector3, 2> GetEulerAnglesRad() const;
    std::array<engine::Vector3, 2> GetEulerAnglesDeg() const;
    // The first solution when its |psi| is at most 90 degrees, else the second.
    engine::Vector3 GetEulerAnglesRadMaxPitch() const;
    engine::Vector3 GetEulerAnglesDegMaxPitch() const;

    // v = M (x, y, z), giving (v.x / v.z, v.y / v.z).
    engine::Vector2 TransformPoint(engine::Vector2 point, float z) const;
    std::vector<engine::Vector2> TransformPoints(const std::vector<engine::Vector2>& points, float z) const;

    friend engine::Vector3 operator*(const Matrix3& m, engine::Vector3 v);
    friend Matrix3 operator+(const Matrix3& m1, const Matrix3& m2);
    friend Matrix3 operator-(const Matrix3& m1, const Matrix3& m2);
    friend Matrix3 operator*(const Matrix3& m1, const Matrix3& m2);
    friend Matrix3 operator*(const Matrix3& m, float f);
    friend Matrix3 operator/(const Matrix3& m, float f);

    // Rows of three values with at most two decimals: "1,0,0\n0,1,0\n0,0,1".
    std::string ToString() const override;
    // The C# expression that builds this matrix, values with at most seven decimals.
    std::string GetInstanciationString() const;
};

}  // namespace Corvane
