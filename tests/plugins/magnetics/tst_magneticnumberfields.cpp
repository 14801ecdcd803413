#include "OvUiTestFixture.h"

#include "OvMagneticsTestSupport.h"
#include "OvNumberFieldTesting.h"
#include "OvPageTaskMagneticDataLoad.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskMagneticDataParam.h"

#include <QLineEdit>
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
};

OV_UI_TEST_MAIN(TestMagneticNumberFields)
#include "tst_magneticnumberfields.moc"
