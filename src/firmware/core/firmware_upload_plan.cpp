// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware_upload_plan.h"

#include <algorithm>
#include <iterator>

namespace lumetra {
namespace {

// Section numbers as they appear in the image records.
constexpr int kCodeSection1 = 3;
constexpr int kCodeSection1Tail = 4;
constexpr int kCodeSection2 = 5;
constexpr int kCodeSection2Tail = 6;

// Walks the image forward once; each step takes its section's records from where the last
// step stopped.
class PlanBuilder {
public:
    // At most kMaxFirmwareRecords records are ever read; any beyond them are ignored.
    explicit PlanBuilder(const std::vector<ImageRecord>& image)
        : image_(image), readable_(std::min(image.size(), kMaxFirmwareRecords)) {}

    // step appends to the newest stage, so a stage must be started before the first step.
    void startStage(std::string caption) { stages_.push_back({std::move(caption), {}, 0}); }

    void step(int section, bool erase, std::uint32_t address) {
        // Once the record limit is reached, later steps add no messages at all, not even an open
        // or finish.
        if (limitReached_) return;
        FirmwareUploadStage& stage = stages_.back();
        // The open message is sent once for the whole plan, in the first stage that has a step.
        if (!opened_) {
            stage.messages.push_back(UploadOpenMessage());
            opened_ = true;
        }
        if (erase) stage.messages.push_back(EraseMessage(FirmwareEraseCode()));
        stage.messages.push_back(SetAddressMessage(static_cast<std::uint16_t>(address)));
        std::uint16_t blocks = 0;
        // Records of earlier sections are passed over and the walk stops at the first record of a
        // later section; records of a section that appear after a later section are never reached.
        for (; pos_ < readable_; ++pos_) {
            const ImageRecord& r = image_[pos_];
            if (r.section < section) continue;
            if (r.section > section) break;
            stage.messages.push_back(DataBlockMessage(r.data));
            ++blocks;
        }
        stage.blocks += blocks;
        // True only when reading stopped exactly at the cap; an image shorter than the cap never
        // reaches it.
        limitReached_ = pos_ == kMaxFirmwareRecords;
        // The finish message carries this step's block count, e.g. three records give three data
        // blocks then a finish for 3.
        stage.messages.push_back(FinishMessage(blocks));
    }

    // The record the last step stopped at, if reading has not ended.
    const ImageRecord* current() const { return pos_ < readable_ ? &image_[pos_] : nullptr; }

    std::vector<FirmwareUploadStage> take() { return std::move(stages_); }

private:
    const std::vector<ImageRecord>& image_;
    const std::size_t readable_;
    std::size_t pos_ = 0;
    bool opened_ = false;
    bool limitReached_ = false;
    std::vector<FirmwareUploadStage> stages_;
};

}  // namespace

// The four erase code bytes, in order.
EraseCode FirmwareEraseCode() {
    return {kEraseCodeByte1, kEraseCodeByte2, kEraseCodeByte3, kEraseCodeByte4};
}

std::vector<FirmwareUploadStage> PlanFirmwareUpload(const std::vector<ImageRecord>& image,
                                                    const FirmwareChoice& choice) {
    PlanBuilder plan(image);
    if (choice.newCode) {
        plan.startStage("OS Code Section 1");
        plan.step(kCodeSection1, true, SectionStart(kCodeSection1));
        // The section 1 tail is sent only when the very next record belongs to it, at that
        // record's own address and without erasing.
        if (const ImageRecord* next = plan.current(); next && next->section == kCodeSection1Tail)
            plan.step(kCodeSection1Tail, false, next->address);
        plan.startStage("OS Code Section 2");
        plan.step(kCodeSection2, true, SectionStart(kCodeSection2));
        plan.step(kCodeSection2Tail, true, SectionStart(kCodeSection2Tail));
    } else if (choice.defaultPreferences) {
        plan.startStage("Default User Preferences");
    }
    if (choice.defaultPreferences)
        plan.step(kPreferencesSection, true, SectionStart(kPreferencesSection));
    std::vector<FirmwareUploadStage> stages = plan.take();
    // Stages left empty, such as those started after the record limit was reached, are dropped.
    std::erase_if(stages, [](const FirmwareUploadStage& s) { return s.messages.empty(); });
    return stages;
}

std::vector<MessageBytes> FirmwareUploadMessages(const std::vector<ImageRecord>& image,
                                                 const FirmwareChoice& choice) {
    // All messages in stage order, as one sequence.
    std::vector<MessageBytes> all;
    for (FirmwareUploadStage& stage : PlanFirmwareUpload(image, choice))
        std::move(stage.messages.begin(), stage.messages.end(), std::back_inserter(all));
    return all;
}

}  // namespace lumetra
