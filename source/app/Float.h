#ifndef QBX_FLOAT_H_INCLUDED
#define QBX_FLOAT_H_INCLUDED

//! The float constants of the tilt and pad code.
class Float
{
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float EPSILON = 0.001f;
    static constexpr float TO_DEGREE_FACTOR = 57.295776f;
    static constexpr float TO_RADIAN_FACTOR = 0.0174533f;
};

#endif
