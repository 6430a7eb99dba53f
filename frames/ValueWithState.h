#pragma once

// A value that may not be set yet. Not thread-safe: the owner serialises access.
template <typename T>
class ValueWithState
{
public:
    bool isValid() const { return m_Valid; }

    T operator()() const { return m_Value; }

    void operator()(const T& value)
    {
        m_Value = value;
        m_Valid = true;
    }

    void Invalidate()
    {
        m_Value = T(0);
        m_Valid = false;
    }

private:
    T m_Value = T(0);
    bool m_Valid = false;
};
