#pragma once

#include <string>
#include <vector>

namespace app {

/// Acts as a user, for `--play`: one step a line, with blank lines and lines that begin with "#" passed over.
///
///     wait PATH       until that scene object is active
///     click PATH      waits, then presses and releases the mouse over its middle
///     shot FILE.png   saves the frame
///     quit
class Player {
public:
    /// Throws, naming the line, when the file holds something that is not a step.
    explicit Player(const std::string& file);

    /// Once per frame. A step that fails is logged and ends the program.
    void Advance();
    bool failed() const { return failed_; }

private:
    struct Step {
        /// The file and line, for error messages.
        std::string origin;
        std::string verb;
        std::string argument;
    };

    /// False when the step has to wait for a later frame.
    bool Attempt(const Step& step);

    std::vector<Step> steps_;
    size_t next_ = 0;
    double stepStart_ = 0;
    bool failed_ = false;
};

}  // namespace app
