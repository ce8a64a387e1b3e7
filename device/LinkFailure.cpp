/*
 * Keeps the latest failure step in one variable per thread and turns a step into its Japanese
 * line, so a note made on one thread is not seen from another.
 */
#include "device/LinkFailure.h"

namespace mrv {
namespace {

thread_local LinkFailure lastFailure = LinkFailure::None;

} // namespace

LinkFailure LastLinkFailure() {
    return lastFailure;
}

void NoteLinkFailure(LinkFailure failure) {
    lastFailure = failure;
}

void ClearLinkFailure() {
    lastFailure = LinkFailure::None;
}

const char* LinkFailureText(LinkFailure failure) {
    switch (failure) {
    case LinkFailure::None:
        // None, like a value outside the enumeration, ends at the empty text below, so a caller
        // can append the result unconditionally.
        break;
    case LinkFailure::Opening:
        return "原因: MORAV-72 を開けませんでした";
    case LinkFailure::Writing:
        return "原因: MORAV-72 への書き込みに失敗しました";
    case LinkFailure::Reading:
        return "原因: MORAV-72 からの読み出しに失敗しました";
    case LinkFailure::TimedOut:
        return "原因: MORAV-72 の応答がありません (タイムアウト)";
    case LinkFailure::Checksum:
        return "原因: 校正データのチェックサムが一致しません";
    case LinkFailure::UnitGone:
        return "原因: MORAV-72 が取り外されました";
    }
    return "";
}

} // namespace mrv
