#pragma once

// A scripted answer for a road's dialog of type D: runs `act` on it (which presses its buttons) and
// answers the result the dialog set, 0 when it stayed open.

#include "support/ScriptedModalRunner.h"

#include <QDialog>

#include <gtest/gtest.h>

template <class D, class Act> testsupport::ScriptedModalRunner::Answer answerWith(Act act)
{
    return [act](QDialog& d) {
        auto* dialog = dynamic_cast<D*>(&d);
        EXPECT_NE(dialog, nullptr) << d.metaObject()->className();
        if (!dialog)
            return 0;
        dialog->setResult(0);
        act(*dialog);
        return dialog->result();
    };
}
