#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskScatteredLoaderParam.h"

class OvTaskParameter;

// Reads x-y-z points from delimited text files in the background and hands one new
// point set holding the points of every file to the views manager, under the parent
// object. A run works on its own copy of the parameter; a stopped or failed run hands
// over nothing.
class OvThreadScatteredPointsLoader : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadScatteredPointsLoader(QObject* parent = nullptr);
    ~OvThreadScatteredPointsLoader() override;

    // False, and nothing started, for another kind of parameter or an invalid one.
    virtual bool StartWithParameter(OvTaskParameter* parameter);

    // The object the new points are filed under; 0 for the top level.
    qint64 m_nParentID = 0;

signals:
    // The points read, already moved to the GUI thread; delivered there.
    void sigPointsRead(OvObject* points);

protected:
    void run() override;

private slots:
    // Runs in the GUI thread: the parent is looked up there, then the points are handed over.
    void slotHandOverPoints(OvObject* points);

private:
    OvTaskScatteredLoaderParam m_param;
    bool m_bHasParam = false;
};
