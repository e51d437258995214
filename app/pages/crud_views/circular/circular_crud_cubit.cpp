/*
 * Implements the circular editor. The document row's actions only record a picked path or a
 * removal mark, and the store hooks do the file work. beforeStore copies the pick into the files
 * folder and notes the stored copy it replaces. afterStore then removes the new copy if the store
 * call failed, or deletes the replaced copy if it succeeded. takeOverSaved hands the stored
 * document on to the opener's record.
 */
#include "pages/crud_views/circular/circular_crud_cubit.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <exception>

#include "platform/file_opener.h"
#include "platform/file_picker.h"
#include "utils.h"
#include "widgets/upload_view.h"

namespace {

const QStringList kDocumentExtensions = {QStringLiteral("pdf"), QStringLiteral("docx")};

// The last part of a path: the picked document's own name.
QString fileNameOf(const QString& path) {
  return QFileInfo(path).fileName();
}

}  // namespace

// notBlank runs first, so a blank number shows the empty-field message rather than the length one.
Validators::Message CircularCrudCubit::numberValidator(const Validators::Value& value) {
  if (Validators::Message blank = Validators::notBlank(value))
    return blank;
  if (!value)
    return std::nullopt;
  QString digits = Validators::trimBlanks(*value);
  // Leading zeros are not counted, but one digit always stays: "000123" counts as 3 digits and
  // "0000" as 1, so a 16-digit text passes only if it starts with a zero.
  while (digits.size() > 1 && digits.front() == u'0')
    digits.remove(0, 1);
  if (digits.size() > kMaxNumberDigits)
    return numberTooLongMessage();
  return std::nullopt;
}

QString CircularCrudCubit::numberTooLongMessage() {
  return QStringLiteral("ورودی باید حداکثر %1 رقم باشد").arg(kMaxNumberDigits);
}

CircularCrudCubit::CircularCrudCubit()
    : RegisterCrudCubit(
          &Permission::circular,
          {Field::text("name", R::strings().circularName, &Circular::name, nameValidator),
           Field::digits("number", R::strings().number, &Circular::number, numberValidator),
           Field::text("issuanceAuthority", R::strings().issuanceAuthority,
                       &Circular::issuanceAuthority, issuanceAuthorityValidator),
           Field::date("date", R::strings().dateHint, &Circular::date, dateValidator),
           Field::custom("file", {.build =
                                      [this](const CrudSectionContext<CircularCrudState>& context) {
                                        return buildUploadView(context);
                                      },
                                  .update =
                                      [](QWidget* section, const CircularCrudState& state) {
                                        // Later states only switch the row on or off; any other
                                        // widget in the section is left alone.
                                        if (auto* row = qobject_cast<UploadView*>(section))
                                          row->setEnable(state.enable);
                                      },
                                  .spaceAbove = 50})}) {}

void CircularCrudCubit::onInitState(const Item& item, const CrudControllers& controllers) {
  // Kept before the base emits its first state, so isAddMode and the open-file action know the
  // record from then on.
  shown_ = item;
  RegisterCrudCubit::onInitState(item, controllers);
}

UploadView* CircularCrudCubit::buildUploadView(
    const CrudSectionContext<CircularCrudState>& context) {
  const PermissionsMap none;
  // Without a rights map, an empty local map stands in, so the lookups below need no null checks.
  const PermissionsMap& rights = context.permission ? *context.permission : none;
  // The controls of a stored document look at the record the editor was opened with.
  const std::shared_ptr<CustomFile> stored =
      context.addMode || !context.state.item ? nullptr : context.state.item->file;
  TextController* controller = context.controller;
  // The row starts with the stored document's real name, or an empty name if it has none; in add
  // mode, or without a stored document, it gets no name at all.
  return new UploadView(
      context.addMode, context.state.enable,
      stored ? std::optional<QString>(stored->realName.value_or(QString())) : std::nullopt,
      fileValidator,
      {.onDeleteFileTap = [this, controller] { onDeleteFileTap(controller); },
       .onOpenFileDirectoryTap = [this] { onOpenFileDirectoryTap(); },
       .onOpenFileTap = [this] { onOpenFileTap(shown_); },
       .onUploadFileTap = [this, controller] { onUploadFileTap(controller); }},
      {.create = rights[Permissions::create],
       .read = rights[Permissions::read],
       .update = rights[Permissions::update],
       .deleteRight = rights[Permissions::deleteRecords]},
      controller);
}

bool CircularCrudCubit::granted(Permissions right) const {
  const PermissionsMapPtr map = permission();
  return map && (*map)[right];
}

void CircularCrudCubit::onUploadFileTap(TextController* controller) {
  // Adding needs the create right and editing needs the update right; a disabled form ignores the
  // tap.
  if (!state().enable || !granted(isAddMode() ? Permissions::create : Permissions::update))
    return;
  const std::optional<QString> picked =
      FilePicker::pickFile(nullptr, R::strings().chooseFile, kDocumentExtensions);
  if (!picked)
    return;
  // Only the path is kept; the copy waits for the store call.
  pickedFile_ = picked;
  if (controller)
    controller->setText(fileNameOf(*picked));
}

void CircularCrudCubit::onDeleteFileTap(TextController* controller) {
  if (!state().enable || !granted(Permissions::deleteRecords))
    return;
  // A tap first discards an unsaved pick; only when there is no pick does it mark the stored
  // document for removal, so after a pick a second tap is needed to remove the stored one.
  if (pickedFile_)
    pickedFile_.reset();
  else
    isFileDeleted_ = true;
  if (controller)
    controller->setText(QString());
}

void CircularCrudCubit::onOpenFileTap(const Item& item) {
  if (!granted(Permissions::read))
    return;
  // An unsaved pick opens from where it was picked, ahead of the stored document.
  if (pickedFile_) {
    open(*pickedFile_);
    return;
  }
  const QString savedName =
      item && item->file ? item->file->savedName.value_or(QString()) : QString();
  // Only what deletion would remove is opened: never a name that leads out of "files",
  // a link, or a folder (the empty name would be "files" itself).
  open(Utils::storedFilePath(savedName).value_or(QString()));
}

void CircularCrudCubit::onOpenFileDirectoryTap() {
  if (!state().enable || !granted(Permissions::read))
    return;
  open(Utils::getFilesPath());
}

void CircularCrudCubit::open(const QString& path) {
  // An empty path is not turned into a file URL; any URL that canLaunchUrl refuses shows the
  // file-not-found warning instead.
  const QUrl url = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
  if (!FileOpener::canLaunchUrl(url)) {
    emitState(state().copyWith(Status::showWarningMessage,
                               {.warningMessage = R::strings().fileNotFound}));
    return;
  }
  FileOpener::launchUrl(url);
}

void CircularCrudCubit::_copyFile(Circular& circular) {
  // Needs pickedFile_ set. The picked name becomes the real name and the destination's last part
  // the saved name, and the record's stamps date the document.
  const QString name = fileNameOf(*pickedFile_);
  const QString destination = Utils::getUploadFilePath(name);
  Utils::copyIntoFiles(*pickedFile_, destination);
  // Set only after the copy returns, so a copy that throws leaves nothing for afterStore to
  // remove.
  newCopyPath_ = destination;
  circular.file = CustomFile::init(circular.createdAt, CustomFile::idForPath(destination), name,
                                   fileNameOf(destination), circular.updatedAt);
}

// Inside the store call: a copy that fails fails the call.
void CircularCrudCubit::beforeStore(Circular& record, const Circular* shown) {
  // Cleared first, so that nothing from an earlier call is removed or deleted by this call's
  // afterStore.
  newCopyPath_.clear();
  replacedSavedName_.reset();
  const std::shared_ptr<CustomFile> stored = shown ? shown->file : nullptr;
  if (pickedFile_) {
    _copyFile(record);
    // In add mode shown is null, so a pick replaces nothing.
    if (stored)
      replacedSavedName_ = stored->savedName.value_or(QString());
  } else if (stored && isFileDeleted_) {
    record.file = nullptr;
    replacedSavedName_ = stored->savedName.value_or(QString());
  }
}

void CircularCrudCubit::afterStore(Circular&, const Circular*, bool stored) {
  if (!stored) {
    // Nothing refers to the new copy: the old one stays the circular's document.
    if (!newCopyPath_.isEmpty() && !QFile::remove(newCopyPath_))
      qWarning().noquote() << "Cannot remove the unused copy" << newCopyPath_;
    newCopyPath_.clear();
    return;
  }
  newCopyPath_.clear();
  if (!replacedSavedName_)
    return;
  try {
    // A document that is already gone counts as removed.
    Utils::deleteStoredFile(*replacedSavedName_);
  } catch (const std::exception& error) {
    // The circular is stored without it; the file only takes room.
    qWarning().noquote() << "Cannot remove the replaced document:" << error.what();
  }
  replacedSavedName_.reset();
}

void CircularCrudCubit::takeOverSaved(Circular& item, const Circular& stored,
                                      const QStringList& texts) const {
  RegisterCrudCubit::takeOverSaved(item, stored, texts);
  // fill rewrites only the typed fields; the document set on the stored copy in beforeStore
  // reaches the opener's record here.
  item.file = stored.file;
}
