#include "OvUiTestFixture.h"

#include "OvMagneticsTestSupport.h"
#include "OvNumberFieldTesting.h"
#include "OvPageContinuationSetting.h"
#include "OvPageTaskMagneticDataLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskMagneticDataParam.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The magnetic load page's number fields accept and read one form in every locale.
class TestMagneticNumberFields : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void invalidValueInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("-9999.5"));
    }
    void invalidValueInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        OvTaskMagneticDataParam param;
        OvSheetTaskBaseDialog dialog(&param);
        OvPageTaskMagneticDataLoad* page = nullptr;
        {
            OvDefaultLocale scope(locale);
            page = new OvPageTaskMagneticDataLoad(&dialog);
        }
        dialog.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("survey.txt"));
        ovMagWrite(file, "L,S,X,Y,A\n1,1,0,0,5\n");
        page->SetFileName(file);
        page->slotAddColumn();
        QCOMPARE(ovTypeInto(page->TxtInvalidValue, typed), QStringLiteral("-9999.5"));
        QVERIFY(page->GetPageParameters(&param));
        QCOMPARE(param.m_fInvalidValue, -9999.5f);
    }

    // The load page and the continuation dialog read their spin boxes by the number fields'
    // rule in every locale; the page gives the rows read, and the dialog's OK stops on a
    // refused level.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, decimal);
        QFETCH(double, integer);
        OvTaskMagneticDataParam param;
        OvSheetTaskBaseDialog dialog(&param);
        OvPageTaskMagneticDataLoad* page = nullptr;
        std::unique_ptr<OvPageContinuationSetting> continuation;
        {
            OvDefaultLocale scope(locale);
            page = new OvPageTaskMagneticDataLoad(&dialog);
            continuation = std::make_unique<OvPageContinuationSetting>();
        }
        dialog.AddPage(page, QStringLiteral("General"));
        const QString file = m_dir.filePath(QStringLiteral("survey.txt"));
        ovMagWrite(file, "L,S,X,Y,A\n1,1,0,0,5\n");
        page->SetFileName(file);
        page->slotAddColumn();
        const int taken = ovCheckSpinBoxes(page, typed, decimal, integer, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(page->GetPageParameters(&param));
            if (box == page->SpinColumnName)
                QCOMPARE(param.m_nColumnNameRow, qint64(read));
            else if (box == page->spStartRow)
                QCOMPARE(param.m_nDataStartRow, qint64(read) - 1);
        });
        QCOMPARE(taken, std::isnan(integer) ? 0 : 4);
        QCOMPARE(ovCheckSpinBoxes(continuation.get(), typed, decimal, integer, {}), 0);
        continuation->spinLevel->clear();
        QTest::keyClicks(continuation->spinLevel, typed);
        QTest::mouseClick(continuation->BtnOK, Qt::LeftButton);
        QCOMPARE(continuation->result(), int(continuation->spinLevel->hasAcceptableInput() ? QDialog::Accepted : QDialog::Rejected));
    }
};

OV_UI_TEST_MAIN(TestMagneticNumberFields)
#include "tst_magneticnumberfields.moc"
