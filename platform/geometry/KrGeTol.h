#pragma once

/// How far apart two points, or two vectors, may be and still count as equal.
class KrGeTol
{
public:
    constexpr KrGeTol() = default;
    constexpr KrGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

    constexpr double equalPoint() const { return m_equalPoint; }
    constexpr double equalVector() const { return m_equalVector; }

private:
    double m_equalPoint = 1e-10;
    double m_equalVector = 1e-12;
};

struct KrGeContext
{
    /// The tolerance of every test that is not given one.
    static constexpr KrGeTol gTol{};
};
