// An import that a progress window drives a few records at a time, so the window stays responsive and
// Cancel is heard between steps. What was stored before a Cancel stays stored.
#pragma once

#include <cstdint>

class ImportSteps {
public:
    virtual ~ImportSteps() = default;
    // Takes up to `records` more old records; false once every record was read.
    virtual bool step(int records) = 0;
    // How far the reading is, 0 to 100.
    virtual int percent() const = 0;
    // Records stored so far (those skipped or refused are not counted).
    virtual std::uint32_t imported() const = 0;
    // Closes the files; runs once, after the last step or on Cancel.
    virtual void finish() = 0;
};
