#pragma once

// An operation the interface waits for on its own thread (a head-office exchange): while one runs, its
// window cannot be closed and the idle lock, which would drop the year connection under it, is not taken.
//
//     BusyOperation busy;   // for the operation's duration
//     if (BusyOperation::running()) ...

class BusyOperation
{
public:
    BusyOperation() { ++s_count; }
    ~BusyOperation() { --s_count; }
    BusyOperation(const BusyOperation&) = delete;
    BusyOperation& operator=(const BusyOperation&) = delete;

    static bool running() { return s_count > 0; }

private:
    inline static int s_count = 0;
};
