#include "OvDataTestFixture.h"
#include "OvLinearSolvers.h"
#include "OvT2DMatrix.h"

#include <QtTest>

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
};

OV_DATA_TEST_MAIN(TestSolvers)
#include "tst_solvers.moc"
