#include "shell/UserFeedback.h"

#include "office/SimpleMessageScript.h"
#include "office/UIOfficeManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/FeedbackReports.h"
#include "platform/ui/InputField.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"

void UserFeedback::Start() {
    // The client outlives the office scene: a report still being sent when the office is entered again
    // is not cut off by a new client.
    if (!FeedbackReports::current()) {
        FeedbackSettings settings = FeedbackReports::BuildDefaults();
        settings.framesPerMeasure = 60;
        settings.maximumEventCount = 100;
        settings.maximumMeasureCount = 300;
        settings.maximumScreenshotCount = 10;
        settings.selfReporting = false;
        settings.sendEventsToAnalytics = false;
        FeedbackReports::Configure(settings);
    }
    FeedbackReports::current()->Ping();
}

void UserFeedback::Update() {
    if (FeedbackReports* client = FeedbackReports::current()) client->Update();
}

void UserFeedback::Submit() {
    AudioManager::PlayButonClick();
    if (waitingPanel) waitingPanel->SetActive(true);
    FeedbackReports* client = FeedbackReports::current();
    if (!client) {
        FeedbackReports::Configure(FeedbackReports::BuildDefaults());
        client = FeedbackReports::current();
    }
    Ref<UserFeedback> self = this;
    client->CreateReport([self](FeedbackReport& report) {
        if (!self) return;
        if (report.projectIdentifier.empty())
            Debug::LogWarning("Feedback: the project identifier is not set");
        report.summary = self->inputField ? self->inputField->text() : std::string();
        FeedbackReports::current()->SendReport(report, [self](bool ok) {
            if (!self) return;
            if (self->waitingPanel) self->waitingPanel->SetActive(false);
            if (ok) {
                SimpleMessageScript::ShowMessage(TextKeeper::GetLocalizationValue("REPORT_OK"));
                if (self->inputField) self->inputField->SetText("");
            } else {
                // A report that could not go yet waits in the outbox and goes by itself later: the player is
                // told so and the field is cleared, else sending it again would make a second copy. Only
                // when even keeping it failed does the text stay for another try.
                const bool kept = !FeedbackReports::KeptReports().empty();
                SimpleMessageScript::ShowMessage(
                    TextKeeper::GetLocalizationValue(kept ? "REPORT_KEPT" : "REPORT_ERROR"));
                if (kept && self->inputField) self->inputField->SetText("");
            }
            if (self->uIOfficeManager) self->uIOfficeManager->HideCanvasSupport();
        });
    });
}

void UserReportingConfigureOnly::Start() {
    // An existing client is kept, so the limits set by UserFeedback::Start() are not replaced with
    // the defaults.
    if (!FeedbackReports::current()) FeedbackReports::Configure(FeedbackReports::BuildDefaults());
}
