#pragma once
#include <cstdint>
#include <string>

#include "recipe/RecipeBuild.h"

namespace mrv {

// Cuts what a RecipeSource gives into lines (without their '\n'; a byte order mark before the
// first is dropped), holding one line at a time, and stops once kMaxRecipeBytes have come.
class RecipeLineReader {
public:
    explicit RecipeLineReader(const RecipeSource& source) : source_(source) {}

    // The next line; false at the end, or when the reading failed (see Failed).
    bool Next(std::string& line);
    // The number of the line Next gave last, from 1; at a failure, the line where it stopped.
    int32_t LineNumber() const { return number_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

private:
    bool Fill();

    const RecipeSource& source_;
    char buffer_[65536];
    size_t at_ = 0;
    size_t size_ = 0;
    size_t total_ = 0;
    int32_t number_ = 0;
    bool ended_ = false;
    bool pastLastLine_ = false;
    std::string failure_;
};

} // namespace mrv
