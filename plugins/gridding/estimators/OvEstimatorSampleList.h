#pragma once

#include <vector>

// One prepared sample of a gridding run.
template <class T>
class OvEstimatorSample
{
public:
    OvEstimatorSample() = default;
    explicit OvEstimatorSample(const T& p) : point(p) {}

    T point;
};

// The prepared samples of one run, in the order they were read from the source.
// A vector: runs hold up to millions of samples and the search reads them in one pass.
template <class T>
class OvEstimatorSampleList : public std::vector<OvEstimatorSample<T>>
{
};
