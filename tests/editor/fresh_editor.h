#pragma once
// Every test of a binary that includes this header runs on an editor of its own: made before
// the test's fixture and gone after it, so nothing one test leaves in the editor reaches the
// next, in whatever order the tests run. test_editor() hands it to the procedures of the editor,
// which all take the editor as argument.

#include <gtest/gtest.h>

#include <memory>

#include "editor/model/entry.h"

namespace editortest {

class FreshEditorPerTest : public ::testing::EmptyTestEventListener {
public:
    FreshEditorPerTest() { instance() = this; }
    void OnTestStart(const ::testing::TestInfo&) override { start(); }
    void OnTestEnd(const ::testing::TestInfo&) override { end(); }

    static FreshEditorPerTest*& instance() {
        static FreshEditorPerTest* listener = nullptr;
        return listener;
    }
    void start() { editor_ = std::make_unique<editor::model::Editor>(); }
    void end() { editor_.reset(); }
    editor::model::Editor& editor() { return *editor_; }

private:
    std::unique_ptr<editor::model::Editor> editor_;
};

// The editor of the running test.
inline editor::model::Editor& test_editor() { return FreshEditorPerTest::instance()->editor(); }

// A test of several cases starts each case on an editor of its own.
inline void renew_editor() {
    FreshEditorPerTest::instance()->end();
    FreshEditorPerTest::instance()->start();
}

inline const bool fresh_editor_per_test = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEditorPerTest);
    return true;
}();

}  // namespace editortest
