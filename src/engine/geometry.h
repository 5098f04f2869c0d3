/*
 * Float value types for points, rectangles, colours and turns, whose methods change a value by
 * building a new one. Rect and Transform lean on Vector2's operators, and Lerp takes a type with a
 * sum and a scale by a float. Nothing is clamped, so a negative size or a channel above 1 passes
 * straight through.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Glimmerax::Engine {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float RadiansPerDegree = Pi / 180;

struct Vector2 {
    float x = 0;
    float y = 0;

    // Spares the square root where lengths are only compared: (3, 4) gives 25 here and 5 from
    // Length.
    float SquaredLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SquaredLength()); }

    Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 a) { return a * factor; }
    friend constexpr Vector2 operator/(Vector2 a, float divisor) { return {a.x / divisor, a.y / divisor}; }
    /// Multiplies axis by axis.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    bool operator==(const Vector2&) const = default;
};

inline float Distance(Vector2 a, Vector2 b)
{
    return (a - b).Length();
}

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect At(Vector2 position, Vector2 size) { return {position.x, position.y, size.x, size.y}; }
    // A centre of (10, 10) and a size of (4, 6) give x 8 and y 7, with Right 12 and Bottom 13.
    static Rect Around(Vector2 center, Vector2 size) { return At(center - size / 2, size); }

    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }

    void SetPosition(Vector2 position) { *this = At(position, Size()); }
    void SetSize(Vector2 size) { *this = At(Position(), size); }

    /// The left and top edges are inside, the right and bottom edges are not.
    bool Contains(Vector2 point) const
    {
        // A point on the edge where two rectangles meet thus lies in one of them only, and a width
        // or height of 0 holds no point.
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    bool operator==(const Rect&) const = default;
};

/// Channels run from 0 to 1, and alpha is not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    // Alpha is scaled along with the rest; WithAlpha changes it alone.
    friend constexpr Color operator*(Color p, float k) { return {p.r * k, p.g * k, p.b * k, p.a * k}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};

/// The value that lies the given fraction of the way between two numbers, vectors or colours.
template <class T>
constexpr T Lerp(const T& from, const T& to, float fraction)
{
    // From 10 to 20 at 0.25 this is 7.5 + 5 = 12.5. A fraction outside 0 to 1 runs past the ends.
    return from * (1 - fraction) + to * fraction;
}

/// A turn followed by a shift. With y downward, a positive angle turns clockwise.
struct Transform {
    float degrees = 0;
    Vector2 shift;

    Vector2 Apply(Vector2 point) const
    {
        const float cos = std::cos(degrees * RadiansPerDegree);
        const float sin = std::sin(degrees * RadiansPerDegree);
        // The turn is about the origin and the shift follows unturned: 90 degrees and a shift of
        // (5, 0) take (1, 0) to about (5, 1).
        return Vector2{cos * point.x - sin * point.y, sin * point.x + cos * point.y} + shift;
    }
    bool operator==(const Transform&) const = default;
};

} // namespace Glimmerax::Engine
