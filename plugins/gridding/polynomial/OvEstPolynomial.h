#pragma once

#include "OvEstGridSearcher.h"
#include "OvLinearSolvers.h"
#include "OvMonomial.h"

#include <vector>

// Polynomial orders of the fits: terms x^e y^j with e <= X, j <= Y and e + j <= total.
class OvEstPolynomialParam : public OvEstGridSearcherParam
{
public:
    OvEstPolynomialParam();
    OvEstPolynomialParam(int totalOrder, int xOrder, int yOrder, int thirdOrder, bool globalFit, double power);
    OvEstPolynomialParam(const OvEstPolynomialParam& other);
    ~OvEstPolynomialParam() override;

    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    int maxTotalOrder = 3;
    int maxXOrder = 3;
    int maxYOrder = 3;
    int thirdOrder = 0;
    // Set: every sample weighs 1 and the search's minimum is raised to the number of terms.
    bool globalFit = false;
    // Exponent of the distance weight (1 - d / R)^power of a local fit.
    double power = 0.0;
};

// Least-squares polynomial fits on terms centred by their (unweighted) means:
// z = z mean + sum c_k (t_k - mean t_k), solved by reflections. Terms are
// evaluated in coordinates centred on the fitting point and scaled by the farthest
// sample (or on the samples' extent for a global fit): the same polynomial, with a
// system that stays well conditioned whatever the coordinates' size.
class OvEstPolynomial : public OvEstGridSearcher
{
public:
    OvEstPolynomial();
    ~OvEstPolynomial() override;

    // A global fit's search takes at least its terms; a local fit's at least LocalFitFloor of them.
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    // The fewest samples a local fit of so many terms is given: three for each. The weights fade
    // to nothing at the farthest sample, so the nearer half carries the fit; with barely more
    // samples than terms it passes through them and swings far between them, with three a term
    // least squares smooths over them.
    static quint64 LocalFitLeast(size_t terms);
    // The fewest samples a local fit of so many terms takes where so many are usable: its least,
    // or every one of fewer, and never fewer than one more than its terms (a fit of as many
    // samples as terms passes through each). Above usable, no fit can be made.
    static quint64 LocalFitFloor(size_t terms, quint64 usable);

    void BuildMonomials();
    const std::vector<OvMonomial>& GetMonomials() const { return m_terms; }
    // Term k at (x, y) of the fitting frame; 0 for a term that does not exist.
    double MonomialValue(size_t k, double x, double y) const;
    static double IntPower(double v, int n);

    // The samples around (x, y) for a fit, as rows of its reflections (a local fit's weighted);
    // false without terms or samples.
    bool BuildNormalEquations(const std::vector<Ov3DPoint>& samples, double x, double y);
    // Solves them for the terms the samples determine (see OvLeastSquaresQR) and recovers the
    // constant term; false where no fit can be made (a value that is not a number).
    bool SolveCoefficients();
    // Why the last fit's value at the last point asked was left blank: its samples lie on lines
    // the point is off, or the point lies beyond their reach.
    BlankNode LastBlank() const { return m_blank; }
    // The last fit at (x, y), or the target blank when there is none.
    double Evaluate(double x, double y) const;
    // The last fit at (x, y) where its samples determine its value there (OvLeastSquaresQR:
    // Spanned, and its swing there); else the target blank, with LastBlank saying why.
    double EvaluateDetermined(double x, double y);
    // Set: a fit whose samples do not determine every term gives no value anywhere, for a method
    // that falls back to another where its whole surface cannot be fitted.
    void SetWholeFitOnly(bool whole) { m_wholeFitOnly = whole; }

protected:
    OvEstPolynomial(const OvEstPolynomial& other);
    // A local fit's floor of so many usable samples; none for a global fit, which takes them all.
    quint64 SearchFloor(quint64 usable) const override;
    quint64 ModelTerms() const override;
    // Fixes the frame of global fits from the samples' extent.
    void SetGlobalFrame(const std::vector<Ov3DPoint>& samples);

private:
    bool computeMeans(const std::vector<Ov3DPoint>& samples);
    double u(double x) const { return (x - m_centreX) / m_scale; }
    double v(double y) const { return (y - m_centreY) / m_scale; }

    std::vector<OvMonomial> m_terms;
    size_t m_n = 0;
    double m_zMean = 0.0;
    double m_weightSum = 0.0;
    BlankNode m_blank = BlankNode::eNone;
    bool m_wholeFitOnly = false;
    size_t m_fitSamples = 0;
    std::vector<double> m_coefficients;
    std::vector<double> m_termMeans;
    OvLeastSquaresQR m_reflected;
    // Each term's slack at one point from the rounding of the samples' positions.
    std::vector<double> m_slack;
    std::vector<double> m_pointTerms;
    std::vector<double> m_pointSolved;
    // A local fit's samples as the last call took them: the root of each one's weight and its row
    // of centred terms by that root; each one's pull at the node.
    std::vector<double> m_roots;
    std::vector<double> m_design;
    std::vector<double> m_pulls;
    bool m_fitted = false;
    bool m_globalFrame = false;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_scale = 1.0;
};
