#pragma once

// One term x^e * y^j of a polynomial; the third exponent is carried but not evaluated.
class OvMonomial
{
public:
    OvMonomial() = default;
    OvMonomial(int xExponent, int yExponent, int thirdExponent) : e(xExponent), j(yExponent), i(thirdExponent) {}
    virtual ~OvMonomial() = default;

    int e = 0;
    int j = 0;
    int i = 0;
};
