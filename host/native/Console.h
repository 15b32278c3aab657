// Console splits the desktop program's output into the two streams a shell
// user expects: the program's errors and warnings (and the game's failed
// assertions and warning or error lines) on standard error, the log of the
// game and the engine on standard output, so either can be kept alone.
#pragma once

namespace host {

// Sends the engine's log lines to the stream they belong on.
void routeLogLines();

// One line on standard error, printf-style: "tovatova: error: <text>" and
// "tovatova: warning: <text>"; complain writes the text as it is.
void complain(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Standard error goes to /dev/null while it lives: SDL's drivers, tried one
// after another, print their libraries' complaints there, and the program
// says what matters itself.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace host
