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
