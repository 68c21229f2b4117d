#pragma once

// Whether the main list may change. Work that runs with the message pump on the main list (a
// drop, a digest run, a comparison, a verification) holds the gate while it goes on; every
// command that would add, remove, reorder or write main-list rows, and every such work, starts
// only while it is open, and does nothing otherwise.
class TMainListGate
{
public:
    class THold
    {
    public:
        explicit THold(TMainListGate& gate)
            : gate_(gate)
        {
            ++gate_.holds_;
        }
        ~THold() { --gate_.holds_; }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TMainListGate& gate_;
    };

    bool Open() const { return holds_ == 0; }

private:
    int holds_ = 0;
};
