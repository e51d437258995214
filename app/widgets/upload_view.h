#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/form.h"

class CustomElevatedIconButton;
class QToolButton;
class TextController;
class TextFieldNormal;

// The attachment row of an editor: the file-name field with its remove and open-folder
// icons, and the open and upload buttons, each shown by the rights and active by the mode.
class UploadView : public QWidget {
  Q_OBJECT

 public:
  struct Rights {
    bool create = true;
    bool read = true;
    bool update = true;
    bool deleteRight = true;
  };

  struct Handlers {
    std::function<void()> onDeleteFileTap;
    std::function<void()> onOpenFileDirectoryTap;
    std::function<void()> onOpenFileTap;
    std::function<void()> onUploadFileTap;
  };

  // `storedFileName`: the real name of the record's stored attachment, none when it has
  // none (a document picked but not yet saved does not count).
  UploadView(bool addMode, bool enable, std::optional<QString> storedFileName,
             FieldValidator validator, Handlers handlers, Rights rights, TextController* controller,
             QWidget* parent = nullptr);

  // Whether the icons and "آپلود فایل" act; "باز کردن فایل" acts either way.
  void setEnable(bool enable);
  bool isEnabledForEditing() const { return enable_; }

  TextFieldNormal* fileNameField() const { return field_; }
  // Null where the control is not shown.
  QToolButton* deleteFileButton() const { return deleteFile_; }
  QToolButton* openFolderButton() const { return openFolder_; }
  CustomElevatedIconButton* openFileButton() const { return openFile_; }
  CustomElevatedIconButton* uploadFileButton() const { return uploadFile_; }

 private:
  QToolButton* iconButton(const QIcon& icon, const QString& tooltip, std::function<void()> tap,
                          bool active);

  bool enable_ = false;
  std::function<void()> onUploadFileTap_;
  TextFieldNormal* field_ = nullptr;
  QToolButton* deleteFile_ = nullptr;
  QToolButton* openFolder_ = nullptr;
  CustomElevatedIconButton* openFile_ = nullptr;
  CustomElevatedIconButton* uploadFile_ = nullptr;
};
