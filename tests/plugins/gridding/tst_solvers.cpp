#include "OvDataTestFixture.h"
#include "OvLinearSolvers.h"
#include "OvT2DMatrix.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

class TestSolvers : public QObject
{
    Q_OBJECT

private slots:
    void gaussJordanSmallCases()
    {
        double none = 5, rhsNone = 7;
        QCOMPARE(GaussJordanSolve(&none, 0, &rhsNone), 1u);
        QCOMPARE(none, 5.0);
        double zero = 0, rhsZero = 1;
        QCOMPARE(GaussJordanSolve(&zero, 1, &rhsZero), 0u);
        double two = 2, three = 3;
        QCOMPARE(GaussJordanSolve(&two, 1, &three), 1u);
        QCOMPARE(three, 1.5);
        QCOMPARE(two, 0.5);
        std::vector<double> zeroColumn{1, 0, 2, 0};
        std::vector<double> rhs{1, 1};
        QCOMPARE(GaussJordanSolve(zeroColumn.data(), 2, rhs.data()), 0u);
    }

    // Rows equal up to rounding are singular, not a huge solution.
    void nearlySingularIsSingular()
    {
        std::vector<double> a{1, 2, 3, 0.1, 0.2, 0.3 + 1e-15, 5, 1, 2};
        std::vector<double> rhs{1, 2, 3};
        QCOMPARE(GaussJordanSolve(a.data(), 3, rhs.data()), 0u);
    }

    // Against a product check: A x = b and A * inverse = I.
    void gaussJordanSolvesAndInverts()
    {
        std::mt19937 gen(4);
        std::uniform_real_distribution<double> u(-5, 5);
        for (int n : {1, 2, 5, 9, 17}) {
            std::vector<double> a(n * n), b(n);
            for (double& v : a)
                v = u(gen);
            for (double& v : b)
                v = u(gen);
            std::vector<double> inv = a, x = b;
            QCOMPARE(GaussJordanSolve(inv.data(), n, x.data()), 1u);
            for (int r = 0; r < n; ++r) {
                double s = 0;
                for (int c = 0; c < n; ++c)
                    s += a[r * n + c] * x[c];
                QVERIFY(std::fabs(s - b[r]) < 1e-9);
                for (int c = 0; c < n; ++c) {
                    double p = 0;
                    for (int k = 0; k < n; ++k)
                        p += a[r * n + k] * inv[k * n + c];
                    QVERIFY(std::fabs(p - (r == c ? 1.0 : 0.0)) < 1e-9);
                }
            }
        }
    }

    // Scaling rows and columns by 1e-6 to 1e12 changes neither the answer nor whether
    // the system counts as singular, in both solvers: x of (D1 A D2) y = D1 b is D2 y.
    void singularityIgnoresScale_data()
    {
        QTest::addColumn<double>("rowScale");
        QTest::addColumn<double>("columnScale");
        QTest::addColumn<bool>("bordered");
        for (double s : {1e-6, 1.0, 1e6, 1e12}) {
            QTest::addRow("rows x %g", s) << s << 1.0 << false;
            QTest::addRow("columns x %g", s) << 1.0 << s << false;
            // A kriging system: the variogram block scaled, its border of ones not.
            QTest::addRow("bordered block x %g", s) << s << s << true;
        }
    }
    void singularityIgnoresScale()
    {
        QFETCH(double, rowScale);
        QFETCH(double, columnScale);
        QFETCH(bool, bordered);
        const int n = 9;
        std::mt19937 gen(15);
        std::uniform_real_distribution<double> u(0.5, 5);
        std::vector<double> a(n * n), b(n);
        for (int r = 0; r < n; ++r) {
            b[r] = u(gen);
            for (int c = 0; c < n; ++c)
                a[r * n + c] = r == c && bordered ? 0.0 : u(gen);
        }
        if (bordered) {
            for (int i = 0; i < n; ++i)
                a[(n - 1) * n + i] = a[i * n + n - 1] = i == n - 1 ? 0.0 : 1.0;
        }
        // Rows (or the block's rows) 0 to 3 and columns 2 to 5 take the scales.
        const auto rowFactor = [&](int r) { return bordered ? (r < n - 1 ? rowScale : 1.0) : (r < 4 ? rowScale : 1.0); };
        const auto colFactor = [&](int c) { return bordered ? 1.0 : (c >= 2 && c < 6 ? columnScale : 1.0); };
        std::vector<double> scaled(n * n), rhs(n);
        for (int r = 0; r < n; ++r) {
            rhs[r] = b[r] * rowFactor(r);
            for (int c = 0; c < n; ++c)
                scaled[r * n + c] = a[r * n + c] * (bordered && (r == n - 1 || c == n - 1) ? 1.0 : rowFactor(r) * colFactor(c));
        }
        const auto unscale = [&](std::vector<double> y) {
            for (int c = 0; c < n; ++c) {
                if (bordered && c == n - 1)
                    y[c] /= rowScale;
                else
                    y[c] *= colFactor(c);
            }
            return y;
        };
        std::vector<double> plain = a, x = b;
        QCOMPARE(GaussJordanSolve(plain.data(), n, x.data()), 1u);
        std::vector<double> gj = scaled, y = rhs;
        QCOMPARE(GaussJordanSolve(gj.data(), n, y.data()), 1u);
        OvT2DMatrix<double> lu;
        lu.Create(n, n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                lu.At(r, c) = scaled[r * n + c];
        std::vector<quint32> index;
        int parity;
        QVERIFY(LUDecompose(lu, index, parity));
        std::vector<double> z = rhs;
        LUBackSubstitute(lu, index, z);
        const std::vector<double> fromGj = unscale(y), fromLu = unscale(z);
        for (int c = 0; c < n; ++c) {
            QVERIFY(std::fabs(fromGj[c] - x[c]) <= 1e-9 * (std::fabs(x[c]) + 1e-3));
            QVERIFY(std::fabs(fromLu[c] - x[c]) <= 1e-9 * (std::fabs(x[c]) + 1e-3));
        }
        // Two proportional rows stay singular at any scale.
        for (int c = 0; c < n; ++c)
            scaled[1 * n + c] = scaled[0 * n + c] * 3.0;
        std::vector<double> singular = scaled, r2 = rhs;
        QCOMPARE(GaussJordanSolve(singular.data(), n, r2.data()), 0u);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                lu.At(r, c) = scaled[r * n + c];
        QVERIFY(!LUDecompose(lu, index, parity));
    }

    // A plane's terms (1, u, v) over 16 samples on two lines v = -d and v = d, u spread evenly and
    // symmetrically along them: A'A / 16 is diag(1, var u, d^2), so 16 times the leverage at (U, D)
    // is 1 + U^2 / var u + D^2 / d^2 exactly. Samples in a line (exactly, or with rounding's noise
    // across it) determine the plane's value on the line, as a line's, and not off it. The answer is
    // the same whatever size each term has.
    void reflectionsGiveTheLeverage_data()
    {
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("noise");
        QTest::addColumn<double>("U");
        QTest::addColumn<double>("D");
        QTest::addColumn<bool>("determined");
        QTest::newRow("a line, a node on it") << 0.0 << 0.0 << 0.2 << 0.0 << true;
        QTest::newRow("a line, a node on it beyond its end") << 0.0 << 0.0 << 3.0 << 0.0 << true;
        QTest::newRow("a line, a node off it") << 0.0 << 0.0 << 0.2 << 1e-3 << false;
        QTest::newRow("a line, rounding's noise across it, a node on it") << 0.0 << 1e-16 << 0.2 << 0.0 << true;
        QTest::newRow("a line, rounding's noise across it, a node off it") << 0.0 << 1e-16 << 0.2 << 1e-3 << false;
        QTest::newRow("two lines, a node across them") << 0.5 << 0.0 << 0.3 << 0.9 << true;
        QTest::newRow("5 mm apart over 2 km, a node 1 km across") << 2.5e-6 << 0.0 << 0.0 << 1.0 << false;
        QTest::newRow("2 cm apart over 2 km, a node 1 km across") << 1e-5 << 0.0 << 0.2 << 1.0 << false;
        QTest::newRow("2 cm apart over 2 km, a node 100 m across") << 1e-5 << 0.0 << 0.2 << 0.1 << false;
        QTest::newRow("5 mm apart over 2 km, a node between them") << 2.5e-6 << 0.0 << 0.4 << 0.0 << true;
        QTest::newRow("5 mm apart over 2 km, a node 5 m across") << 2.5e-6 << 0.0 << 0.4 << 0.005 << true;
    }
    void reflectionsGiveTheLeverage()
    {
        QFETCH(double, d);
        QFETCH(double, noise);
        QFETCH(double, U);
        QFETCH(double, D);
        QFETCH(bool, determined);
        std::mt19937_64 gen(3);
        std::uniform_real_distribution<double> jitter(-noise, noise);
        std::vector<std::array<double, 3>> terms;
        for (const double side : {-1.0, 1.0}) {
            for (int i = 0; i < 8; ++i) {
                const double u = -0.875 + 0.25 * i;
                terms.push_back({1.0, u, side * d + jitter(gen)});
            }
        }
        double varU = 0;
        for (int i = 0; i < 8; ++i)
            varU += std::pow(-0.875 + 0.25 * i, 2) / 8;
        const double truth = 1 + U * U / varU + (d > 0 ? D * D / (d * d) : 0.0);
        // Each term at 1, 1e-6 and 1e12 times its size.
        for (const std::array<double, 3>& size : {std::array<double, 3>{1, 1, 1}, std::array<double, 3>{1, 1e-6, 1e12},
                                                  std::array<double, 3>{1e12, 1e-6, 1e-6}}) {
            std::vector<double> rows;
            for (const auto& t : terms)
                for (int k = 0; k < 3; ++k)
                    rows.push_back(t[k] * size[k]);
            OvLeastSquaresQR qr;
            QVERIFY(qr.Factor(rows.data(), int(terms.size()), 3));
            // Rounding's noise alone across the line is a term of its own size.
            if (noise == 0.0)
                QCOMPARE(qr.Rank(), d > 0 ? 3 : 2);
            const double at[3] = {size[0], U * size[1], D * size[2]};
            if (noise == 0.0)
                QCOMPARE(qr.Spanned(at), d > 0 || D == 0.0);
            const double swing = 16 * qr.Leverage(at);
            QCOMPARE(OvLeastSquaresQR::Determined(swing), determined);
            if (qr.Spanned(at) && noise == 0.0)
                QVERIFY2(std::fabs(swing - truth) <= 1e-9 * truth,
                         qPrintable(QStringLiteral("%1 against %2").arg(swing).arg(truth)));
        }
        // No terms need no samples, but a row.
        OvLeastSquaresQR none;
        QVERIFY(!none.Factor(nullptr, 0, 0));
        const double one = 1;
        QVERIFY(none.Factor(&one, 1, 0));
    }

    // Weighted least squares by reflections against the normal equations solved independently in
    // long double, over rows whose weights span 20 orders (a local fit of distance power 20): the
    // coefficients of a noisy cubic's ten terms. Rows fed in blocks (a regression's many) give the
    // same fit as rows fed at once. A value that is not a number fails the fit.
    void reflectionsSolveWeightedLeastSquares()
    {
        std::mt19937_64 gen(11);
        std::uniform_real_distribution<double> unit(-1, 1);
        for (const int rows : {40, 700}) {
            const int n = 10;
            std::vector<double> a, b;
            for (int r = 0; r < rows; ++r) {
                const double u = unit(gen), v = unit(gen);
                const double d = std::min(1.0, std::hypot(u, v) / std::sqrt(2.0));
                const double root = std::sqrt(std::pow(1.0 - d, 20) + 1e-20);
                const double t[10] = {1, u, v, u * u, u * v, v * v, u * u * u, u * u * v, u * v * v, v * v * v};
                double z = 0;
                for (int k = 0; k < n; ++k) {
                    a.push_back(root * t[k]);
                    z += (k + 1) * t[k];
                }
                b.push_back(root * (z + 0.1 * unit(gen)));
            }
            // The normal equations in long double, by Gaussian elimination with partial pivoting.
            std::vector<long double> m(size_t(n * (n + 1)), 0.0L);
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < n; ++i) {
                    for (int j = 0; j < n; ++j)
                        m[size_t(i * (n + 1) + j)] += (long double)a[size_t(r * n + i)] * a[size_t(r * n + j)];
                    m[size_t(i * (n + 1) + n)] += (long double)a[size_t(r * n + i)] * b[size_t(r)];
                }
            for (int k = 0; k < n; ++k) {
                int best = k;
                for (int i = k + 1; i < n; ++i)
                    if (std::fabs(m[size_t(i * (n + 1) + k)]) > std::fabs(m[size_t(best * (n + 1) + k)]))
                        best = i;
                for (int j = 0; j <= n; ++j)
                    std::swap(m[size_t(k * (n + 1) + j)], m[size_t(best * (n + 1) + j)]);
                for (int i = k + 1; i < n; ++i) {
                    const long double f = m[size_t(i * (n + 1) + k)] / m[size_t(k * (n + 1) + k)];
                    for (int j = k; j <= n; ++j)
                        m[size_t(i * (n + 1) + j)] -= f * m[size_t(k * (n + 1) + j)];
                }
            }
            std::vector<long double> truth(static_cast<size_t>(n), 0.0L);
            for (int k = n; k-- > 0;) {
                long double sum = m[size_t(k * (n + 1) + n)];
                for (int j = k + 1; j < n; ++j)
                    sum -= m[size_t(k * (n + 1) + j)] * truth[size_t(j)];
                truth[size_t(k)] = sum / m[size_t(k * (n + 1) + k)];
            }
            OvLeastSquaresQR qr;
            QVERIFY(qr.Factor(a.data(), rows, n, b.data()));
            QCOMPARE(qr.Rank(), n);
            std::vector<double> x(static_cast<size_t>(n), 0.0);
            QVERIFY(qr.Solve(x.data()));
            for (int k = 0; k < n; ++k)
                QVERIFY2(std::fabs(x[size_t(k)] - double(truth[size_t(k)])) <= 1e-9,
                         qPrintable(QStringLiteral("%1 rows, term %2: %3 against %4")
                                        .arg(rows).arg(k).arg(x[size_t(k)]).arg(double(truth[size_t(k)]))));
            // (A'A)^-1 t against the same elimination's inverse applied to t: its leverage.
            const double t[10] = {1, 0.3, -0.2, 0.09, -0.06, 0.04, 0.027, -0.018, 0.012, -0.008};
            std::vector<double> g(static_cast<size_t>(n), 0.0);
            QVERIFY(qr.SolveNormal(t, g.data()));
            double leverage = 0;
            for (int k = 0; k < n; ++k)
                leverage += t[k] * g[size_t(k)];
            QVERIFY2(std::fabs(leverage - qr.Leverage(t)) <= 1e-9 * leverage, qPrintable(QString::number(leverage)));
            // A'A g = t, checked in long double.
            for (int i = 0; i < n; ++i) {
                long double sum = 0;
                for (int r = 0; r < rows; ++r) {
                    long double row = 0;
                    for (int j = 0; j < n; ++j)
                        row += (long double)a[size_t(r * n + j)] * g[size_t(j)];
                    sum += (long double)a[size_t(r * n + i)] * row;
                }
                QVERIFY2(std::fabs(double(sum) - t[i]) <= 1e-8 * (1 + std::fabs(t[i])),
                         qPrintable(QStringLiteral("row %1: %2 against %3").arg(i).arg(double(sum)).arg(t[i])));
            }
        }
        OvLeastSquaresQR bad;
        const double rows[4] = {1, 2, 1, std::nan("")};
        const double values[2] = {1, 2};
        QVERIFY(!bad.Factor(rows, 2, 2, values));
        QVERIFY(!bad.Solve(nullptr));
    }

    // Samples exactly on one line at map coordinates, turned 30 degrees: the plane's terms (u, v
    // centred on a node) are determined along the line only. Its values are a plane's: at a node on
    // the line every fit gives the plane's value; off it, none is determined.
    void reflectionsFitAlongATurnedLine()
    {
        const double x0 = 504050, y0 = 4104000, c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
        const auto plane = [&](double x, double y) { return 805 + 0.02 * (x - x0) - 0.01 * (y - y0); };
        std::vector<double> rows, values;
        int count = 0;
        for (int i = -10; i <= 10; ++i) {
            if (i == 0)
                continue;
            const double x = x0 + 37.0 * i * c, y = y0 + 37.0 * i * s;
            rows.push_back((x - x0) / 400);
            rows.push_back((y - y0) / 400);
            values.push_back(plane(x, y) - 805);
            ++count;
        }
        OvLeastSquaresQR qr;
        QVERIFY(qr.Factor(rows.data(), count, 2, values.data()));
        QCOMPARE(qr.Rank(), 1);
        double coefficients[2];
        QVERIFY(qr.Solve(coefficients));
        for (const double along : {-500.0, 0.0, 123.0, 2000.0}) {
            const double x = x0 + along * c, y = y0 + along * s;
            const double t[2] = {(x - x0) / 400, (y - y0) / 400};
            QVERIFY(qr.Spanned(t));
            const double z = 805 + coefficients[0] * t[0] + coefficients[1] * t[1];
            QVERIFY2(std::fabs(z - plane(x, y)) <= 1e-9, qPrintable(QStringLiteral("%1 against %2").arg(z).arg(plane(x, y))));
        }
        for (const double across : {0.01, 1.0, 100.0}) {
            const double t[2] = {(20 * c - across * s) / 400, (20 * s + across * c) / 400};
            QVERIFY2(!qr.Spanned(t), qPrintable(QString::number(across)));
            QVERIFY(!OvLeastSquaresQR::Determined(qr.Leverage(t)));
        }
    }

    void luSwapsRows()
    {
        OvT2DMatrix<double> m;
        m.Create(2, 2);
        m.At(0, 1) = 1;
        m.At(1, 0) = 1;
        std::vector<quint32> index;
        int parity = 0;
        QVERIFY(LUDecompose(m, index, parity));
        QCOMPARE(parity, -1);
        QCOMPARE(index, (std::vector<quint32>{1, 1}));
        QCOMPARE(m.At(0, 0), 1.0);
        QCOMPARE(m.At(1, 1), 1.0);
        QCOMPARE(m.At(0, 1), 0.0);
        QCOMPARE(m.At(1, 0), 0.0);
    }

    void luSolvesAndRefusesSingular()
    {
        std::mt19937 gen(8);
        std::uniform_real_distribution<double> u(-5, 5);
        const quint32 n = 7;
        OvT2DMatrix<double> a, lu;
        a.Create(n, n);
        std::vector<double> b(n);
        for (quint32 r = 0; r < n; ++r) {
            b[r] = u(gen);
            for (quint32 c = 0; c < n; ++c)
                a.At(r, c) = u(gen);
        }
        lu = a;
        std::vector<quint32> index;
        int parity;
        QVERIFY(LUDecompose(lu, index, parity));
        std::vector<double> x = b;
        LUBackSubstitute(lu, index, x);
        for (quint32 r = 0; r < n; ++r) {
            double s = 0;
            for (quint32 c = 0; c < n; ++c)
                s += a.At(r, c) * x[c];
            QVERIFY(std::fabs(s - b[r]) < 1e-9);
        }
        // Two equal rows: singular, where a pivot floor would have invented a solution.
        OvT2DMatrix<double> equal;
        equal.Create(3, 3);
        for (quint32 c = 0; c < 3; ++c) {
            equal.At(0, c) = c + 1.0;
            equal.At(1, c) = c + 1.0;
            equal.At(2, c) = c * c - 4.0;
        }
        QVERIFY(!LUDecompose(equal, index, parity));
    }

    // The factorisation in panels, updated on every core, gives the factors, pivots and parity
    // of the plain column-by-column elimination to the bit, at orders about the panel's edges
    // and past the order where it starts its helpers, and past one tile of the trailing update;
    // zeros in the matrix keep their shortcut.
    void panelsGiveTheColumnByColumnFactors()
    {
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(-1e6, 1e6);
        for (quint32 n : {1u, 2u, 31u, 32u, 33u, 64u, 65u, 250u, 300u, 1100u}) {
            OvT2DMatrix<double> a;
            a.Create(n, n);
            for (quint32 r = 0; r < n; ++r)
                for (quint32 c = 0; c < n; ++c)
                    a.At(r, c) = (r * 7 + c * 3) % 5 == 0 && r != c ? 0.0 : 500000.0 + u(gen) * (r == c ? 3 : 1);
            OvT2DMatrix<double> plain = a;
            std::vector<quint32> plainIndex;
            int plainParity = 1;
            QVERIFY(columnByColumn(plain, plainIndex, plainParity));
            std::vector<quint32> index;
            int parity = 1;
            QVERIFY(LUDecompose(a, index, parity));
            QCOMPARE(index, plainIndex);
            QCOMPARE(parity, plainParity);
            // The message is made only for a cell that differs: a million of them would otherwise take
            // minutes in a sanitized build on a busy machine.
            for (quint32 r = 0; r < n; ++r)
                for (quint32 c = 0; c < n; ++c)
                    if (std::memcmp(&a.At(r, c), &plain.At(r, c), sizeof(double)) != 0)
                        QFAIL(qPrintable(QStringLiteral("n %1, (%2, %3) differs").arg(n).arg(r).arg(c)));
        }
    }

    // A long solve asks whether it is still wanted at least once per column, and stops at the
    // first answer that it is not.
    void solvesAskToGoOnOncePerColumn()
    {
        std::mt19937 gen(5);
        std::uniform_real_distribution<double> u(-5, 5);
        constexpr quint32 n = 400;
        OvT2DMatrix<double> a;
        a.Create(n, n);
        for (quint32 r = 0; r < n; ++r)
            for (quint32 c = 0; c < n; ++c)
                a.At(r, c) = u(gen) + (r == c ? 50 : 0);
        std::vector<quint32> index;
        int parity = 1;
        int asked = 0;
        OvT2DMatrix<double> whole = a;
        QVERIFY(LUDecompose(whole, index, parity, [&asked] { return ++asked < 0; }));
        QVERIFY(asked >= int(n));
        for (int stopAt : {1, 40, 399}) {
            asked = 0;
            OvT2DMatrix<double> stopped = a;
            QVERIFY(!LUDecompose(stopped, index, parity, [&asked, stopAt] { return ++asked >= stopAt; }));
            QCOMPARE(asked, stopAt);
        }

        std::vector<double> g(n * n), rhs(n, 1.0);
        for (quint32 i = 0; i < n * n; ++i)
            g[i] = a.At(i / n, i % n);
        asked = 0;
        std::vector<double> solved = g;
        QCOMPARE(GaussJordanSolve(solved.data(), int(n), rhs.data(), [&asked] { return ++asked < 0; }), 1u);
        QVERIFY(asked >= int(n));
        asked = 0;
        QCOMPARE(GaussJordanSolve(g.data(), int(n), rhs.data(), [&asked] { return ++asked >= 7; }), 0u);
        QCOMPARE(asked, 7);

        // The scales' passes over the whole matrix ask too: a last row of zeros is found only
        // after them.
        OvT2DMatrix<double> lastRowZero = a;
        std::vector<double> flat(n * n);
        for (quint32 c = 0; c < n; ++c)
            lastRowZero.At(n - 1, c) = 0.0;
        for (quint32 i = 0; i < n * n; ++i)
            flat[i] = lastRowZero.At(i / n, i % n);
        asked = 0;
        QVERIFY(!LUDecompose(lastRowZero, index, parity, [&asked] { return ++asked < 0; }));
        QCOMPARE(asked, 1);
        asked = 0;
        QCOMPARE(GaussJordanSolve(flat.data(), int(n), rhs.data(), [&asked] { return ++asked < 0; }), 0u);
        QCOMPARE(asked, 1);

        // The factorisation is told before its scales' passes: a stop at their first look still
        // finds the step told, at 0, and nothing after it.
        QStringList happened;
        OvT2DMatrix<double> told = a;
        QVERIFY(!LUDecompose(
            told, index, parity,
            [&happened] {
                happened << QStringLiteral("asked");
                return true;
            },
            [&happened](int percent) { happened << QStringLiteral("told %1").arg(percent); }));
        QCOMPARE(happened, (QStringList{QStringLiteral("told 0"), QStringLiteral("asked")}));
    }

    // The substitutions of a system of thousands of rows (a node of a kriging of every sample) ask
    // whether they are still wanted on the way, forward and back, and stop at the first no.
    void substitutionsAskToGoOn()
    {
        // Factors of the identity, 3,000 rows: the substitutions give b back.
        constexpr quint32 n = 3000;
        OvT2DMatrix<double> identity;
        identity.Create(n, n);
        std::vector<quint32> index(n);
        for (quint32 i = 0; i < n; ++i) {
            identity.At(i, i) = 1.0;
            index[i] = i;
        }
        std::vector<double> b(n);
        for (quint32 i = 0; i < n; ++i)
            b[i] = 1.0 + i;
        int asked = 0;
        std::vector<double> solved = b;
        QVERIFY(LUBackSubstitute(identity, index, solved, [&asked] { return ++asked < 0; }));
        QCOMPARE(solved, b);
        // At least once on each way through.
        QVERIFY(asked >= 2);
        for (int stopAt : {1, 2}) {
            asked = 0;
            std::vector<double> stopped = b;
            QVERIFY(!LUBackSubstitute(identity, index, stopped, [&asked, stopAt] { return ++asked >= stopAt; }));
            QCOMPARE(asked, stopAt);
        }
    }

private:
    // Scaled partial pivoting, one column at a time, as the factorisation was before it worked
    // in panels: the reference its numbers are held to.
    static bool columnByColumn(OvT2DMatrix<double>& a, std::vector<quint32>& index, int& parity)
    {
        const quint32 n = a.GetRows();
        index.assign(n, 0);
        parity = 1;
        std::vector<double> vv(n), cv(n);
        if (!EquilibrationScales(int(n), [&a](int i, int j) { return a.At(quint32(i), quint32(j)); }, vv.data(),
                                 cv.data()))
            return false;
        for (quint32 j = 0; j < n; ++j) {
            double big = 0.0;
            quint32 pivot = j;
            for (quint32 i = j; i < n; ++i) {
                if (vv[i] * std::fabs(a.At(i, j)) >= big) {
                    big = vv[i] * std::fabs(a.At(i, j));
                    pivot = i;
                }
            }
            const double pivotScale = vv[pivot];
            if (pivot != j) {
                for (quint32 k = 0; k < n; ++k)
                    std::swap(a.At(pivot, k), a.At(j, k));
                parity = -parity;
                vv[pivot] = vv[j];
            }
            index[j] = pivot;
            if (!(std::fabs(a.At(j, j)) * pivotScale * cv[j] > 1e-12))
                return false;
            const double inverse = 1.0 / a.At(j, j);
            for (quint32 i = j + 1; i < n; ++i) {
                a.At(i, j) *= inverse;
                const double l = a.At(i, j);
                if (l == 0.0)
                    continue;
                for (quint32 k = j + 1; k < n; ++k)
                    a.At(i, k) -= l * a.At(j, k);
            }
        }
        return true;
    }
};

OV_DATA_TEST_MAIN(TestSolvers)
#include "tst_solvers.moc"
