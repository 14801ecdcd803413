#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The places of a survey's line numbers, or of its station numbers, on their common step.
//
// The step is the gap most numbers keep from the one before them (the smaller of two as common).
// Each number on the step takes the place its number gives: a number the step passes over between
// two measured ones is missing, a blank place of its own. A number off the step (an infill line
// between two, a line numbered 43 among tens) takes its own place between its neighbours, and no
// number between those is taken as missing. Numbers that are not finite, more than a few off the
// step, or a numbering mostly of gaps form no numbering: the survey then keeps the file's order.
class OvSurveyNumbering
{
public:
    struct Place
    {
        double number = 0.0;
        // A number the file holds; false for a missing one.
        bool measured = false;
        // Off the step: its own place between its neighbours.
        bool offStep = false;
    };

    // Numbers off the step beyond which the step is not the numbering's: one in ten, at least one
    // among more than three numbers.
    static constexpr size_t kOffStepShare = 10;
    // Places beyond which a numbering is mostly gaps: 16 for each number and 16.
    static constexpr double kGapsPerNumber = 16.0;

    // From the distinct numbers (any order). False, with no places, where they form no numbering;
    // Why() then says why. The numbers of offStep (an infill line numbered 55.5) take no part in
    // choosing the step: each takes its own place between its neighbours, off the step.
    bool Build(std::vector<double> numbers, std::vector<double> offStep = {});

    double Step() const { return m_step; }
    const std::vector<Place>& Places() const { return m_places; }
    // The place of a measured number; -1 for one that has none.
    long long PlaceOf(double number) const;
    // The places on the step (measured or missing), in order: what a line holds when it lacks none.
    size_t OnStepPlaces() const { return m_onStep; }

    // Why the numbers form no numbering, as a clause: "are not all numbers", "do not fall on one
    // step"; empty after a Build that succeeded.
    const QString& Why() const { return m_why; }

    // The sorted numbers as runs of numbers step apart, each "20 to 34", "5 and 6" or "5"; the first
    // five named and the count of the other numbers after them ("..., 65 and 3 more"). missing
    // receives how many numbers there are in all.
    static QString MissingRuns(const std::vector<double>& numbers, double step, unsigned long long& missing);
    // The numbers missing from the numbering's places, in order.
    std::vector<double> MissingNumbers() const;
    // Each number off the step with its neighbours, as the load says it: "55 lies between 50 and
    // 60"; with the step where the neighbours are not one step apart: "43 lies off the step of 10,
    // between 30 and 50". noun names the kind ("line"), nouns its plural.
    QStringList OffStepTexts(const QString& noun, const QString& nouns) const;

    // A line or station number as the user reads it, without group separators: "1005", "12.5".
    static QString NumberText(double v);

    // Of gaps between neighbours along a survey (line to line, station to station), the common one
    // (the median) into common, and the first that lies farther from it than share of it: its index,
    // or -1 where every gap keeps to it. Measured positions wander about their plan (a GPS's half
    // metre, positions written to the whole metre); a gap a quarter off is an infill or a hole.
    static long long FirstUnevenGap(const std::vector<double>& gaps, double share, double& common);
    // The share FirstUnevenGap allows a gap that keeps the survey's grid.
    static constexpr double kEvenShare = 0.25;

private:
    double m_step = 0.0;
    size_t m_onStep = 0;
    std::vector<Place> m_places;
    QString m_why;
};
