// Reading a cam text file with a note of the first place where it departs from what the
// program writes. ReadText takes such files all the same, as it always has; a script
// that turns a file into numbers wants to be told instead.
#pragma once

class CLobrix;
namespace platform {
class Archive;
}

struct CamTextProblem {
    enum Kind {
        None,
        NoHeader,      // line 1 is missing or does not start with the word "Lobrix"
        LineMissing,   // the file ends before `line`
        NotANumber,    // value number `value` of `line` does not parse
        ValueMissing,  // `line` ends before value number `value`
        NotFinite,     // value number `value` of `line` is NaN or infinite
        NegativeCount, // the row count of line 3 is below 0
    };
    Kind kind = None;
    int line = 0;  // from 1
    int value = 0; // from 1, the position of the value on its line
    int count = 0; // the row count of line 3, once read
};

// CLobrix::ReadText, noting the first problem in `problem` when that is not null. Returns
// what ReadText returns: a file can read successfully and still have a problem.
bool ReadCamText(CLobrix& model, platform::Archive& ar, CamTextProblem* problem);
