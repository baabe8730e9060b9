// The one failure type: a number and a description, raised by any layer and
// handled by the calling routine's designed kind of error handling.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace poko {

// The failure numbers the program raises. Numbers follow the run time the
// windows were designed on, so that a handler can tell kinds apart.
enum class FailureKind : int {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kFileNotFound = 53,
  kDeviceIO = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kPermissionDenied = 70,
  kDeviceUnavailable = 68,
  kDiskNotReady = 71,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  kInvalidPropertyValue = 380,
  kFormShownModally = 400,
  kSettingsStore = 1001,
};

class Failure : public std::runtime_error {
 public:
  Failure(FailureKind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}
  // A failure of its kind with the standard description.
  explicit Failure(FailureKind kind) : Failure(kind, StandardDescription(kind)) {}

  FailureKind kind() const { return kind_; }
  int number() const { return static_cast<int>(kind_); }
  std::string description() const { return what(); }

  static std::string StandardDescription(FailureKind kind);
  // What a failure that is not ours (a library's exception) tells the user:
  // never the library's own text.
  static std::string DescriptionOf(const std::exception& failure);

 private:
  FailureKind kind_;
};

inline std::string Failure::StandardDescription(FailureKind kind) {
  switch (kind) {
    case FailureKind::kInvalidProcedureCall: return "プロシージャの呼び出し、または引数が不正です。";
    case FailureKind::kOverflow: return "オーバーフローしました。";
    case FailureKind::kOutOfMemory: return "メモリが不足しています。";
    case FailureKind::kSubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case FailureKind::kFileNotFound: return "ファイルが見つかりません。";
    case FailureKind::kDeviceIO: return "デバイス I/O エラーです。";
    case FailureKind::kFileAlreadyExists: return "ファイルは既に存在します。";
    case FailureKind::kDiskFull: return "ディスクがいっぱいです。";
    case FailureKind::kPermissionDenied: return "書き込みできません。";
    case FailureKind::kDeviceUnavailable: return "デバイスが準備されていません。";
    case FailureKind::kDiskNotReady: return "ディスクが準備されていません。";
    case FailureKind::kPathFileAccess: return "パス/ファイル アクセス エラーです。";
    case FailureKind::kPathNotFound: return "パスが見つかりません。";
    case FailureKind::kInvalidPropertyValue: return "プロパティの値が不正です。";
    case FailureKind::kFormShownModally: return "フォームは既に表示されています。モーダル表示できません。";
    case FailureKind::kSettingsStore: return "設定を読み書きできません。";
  }
  return "アプリケーション定義またはオブジェクト定義のエラーです。";
}

inline std::string Failure::DescriptionOf(const std::exception& failure) {
  if (const auto* ours = dynamic_cast<const Failure*>(&failure)) return ours->description();
  if (dynamic_cast<const std::bad_alloc*>(&failure)) {
    return StandardDescription(FailureKind::kOutOfMemory);
  }
  return "アプリケーション定義またはオブジェクト定義のエラーです。";
}

}  // namespace poko
