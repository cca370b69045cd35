/*
 * Sends a notice to the session bus's notification service and reports whether it was accepted.
 * The connection is made on the first Show and kept in m_bus for later calls. A failed connection
 * or call sets m_failed, after which Show returns false at once, so the caller can use its own
 * notice without paying the timeout again.
 */
#include "engine/services/desktop/DBusDesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
}  // namespace

std::shared_ptr<DesktopNotifier> MakePlatformDesktopNotifier(const std::string& appName) {
  return std::make_shared<DBusDesktopNotifier>(appName);
}

// Owns a private connection. libdbus wants such a connection closed before its last reference is
// dropped, so the order of the two calls matters.
struct DBusDesktopNotifier::Bus {
  DBusConnection* connection = nullptr;
  ~Bus() {
    if (connection != nullptr) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
    }
  }
};

DBusDesktopNotifier::DBusDesktopNotifier(std::string appName, int timeoutMs)
    : m_appName(std::move(appName)), m_timeoutMs(timeoutMs) {}

DBusDesktopNotifier::~DBusDesktopNotifier() = default;

bool DBusDesktopNotifier::Show(const std::string& title, const std::string& message) {
  if (m_failed) return false;
  DBusError err;
  dbus_error_init(&err);
  if (!m_bus) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') {
      Log::Info("desktop notifications: no session bus; notices show in the game");
      m_failed = true;
      return false;
    }
    auto bus = std::make_unique<Bus>();
    bus->connection = dbus_connection_open_private(address, &err);
    // The bus accepts no other message before registration. If that fails, the local bus closes
    // the opened connection on return.
    if (bus->connection == nullptr || !dbus_bus_register(bus->connection, &err)) {
      Log::Info(std::string("desktop notifications: cannot reach the session bus (") +
                (dbus_error_is_set(&err) ? err.message : "no answer") + "); notices show in the game");
      dbus_error_free(&err);
      m_failed = true;
      return false;
    }
    // Registering turns on exit-on-disconnect; without this line a lost session bus would end the
    // whole process.
    dbus_connection_set_exit_on_disconnect(bus->connection, FALSE);
    m_bus = std::move(bus);
  }
  DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
  // Null means out of memory. m_failed stays clear, so a later Show tries again.
  if (call == nullptr) return false;
  const char* app = m_appName.c_str();
  const char* icon = "";
  const char* summary = title.c_str();
  const char* body = message.c_str();
  dbus_uint32_t replaces = 0;
  dbus_int32_t expire = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  // The order must match the Notify signature susssasa{sv}i. A replaces of 0 asks for a new
  // notification, and an expire of -1 leaves the display time to the service.
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
          dbus_message_iter_close_container(&args, &actions);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
          dbus_message_iter_close_container(&args, &hints);
  built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
  // Blocks the calling thread for up to m_timeoutMs; an error reply also comes back as null, with
  // err set.
  DBusMessage* reply =
      built ? dbus_connection_send_with_reply_and_block(m_bus->connection, call, m_timeoutMs, &err) : nullptr;
  dbus_message_unref(call);
  if (reply == nullptr) {
    Log::Info(std::string("desktop notifications: no notification service (") +
              (dbus_error_is_set(&err) ? err.message : "the call could not be made") +
              "); notices show in the game");
    dbus_error_free(&err);
    m_failed = true;
    m_bus.reset();
    return false;
  }
  dbus_message_unref(reply);
  return true;
}

}  // namespace engine
