// A session manager for the tests, as xsm acts: on SIGUSR2 a checkpoint (xsm's Checkpoint: every
// client is asked to save, local and global state, and the session goes on), on SIGUSR1 the end
// of the session without a save request (xsm's Shutdown, Immediately: every client gets Die
// alone). It listens on a local socket only and writes the SESSION_MANAGER value for its
// clients to the file given; what happens goes to stderr a line each. It ends once a client
// that got Die has closed its connection, with status 0, or after 60 s with status 1.
//
// Usage: test_session_manager ADDRESS_FILE
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The handlers do no more than set these flags, since very little may be called inside a signal
// handler; the loop in main acts on them. A signal that arrives during poll makes it return early,
// and one that arrives elsewhere is noticed after the 100 ms timeout at the latest.
volatile std::sig_atomic_t dieAsked = 0;
volatile std::sig_atomic_t checkpointAsked = 0;
void OnUsr1(int) { dieAsked = 1; }
void OnUsr2(int) { checkpointAsked = 1; }

// Changed only by RegisterClient and RemoveClient, which run as callbacks while main processes
// messages. The loops in main that send to the clients run outside that.
std::vector<SmsConn> clients;
// ICE connections whose client said goodbye: closed once their messages are processed.
std::vector<IceConn> finished;
// Ends the loop in main. CloseConnection sets it only when dieSent is already true, so a client
// that leaves of its own accord before the Die does not end the run.
bool diedClientLeft = false;
bool dieSent = false;

// Only clients on this machine's local sockets: no network connection is accepted.
Bool LocalOnly(char* hostName) { return std::strncmp(hostName, "local/", 6) == 0 ? True : False; }

// A connection that is not in the list is passed over without effect. The loop must stop right
// after the erase, which makes its iterator invalid.
void RemoveClient(SmsConn conn) {
  for (auto it = clients.begin(); it != clients.end(); ++it) {
    if (*it == conn) {
      clients.erase(it);
      break;
    }
  }
}

// A client that names an earlier ID still gets a newly generated one: the old string is freed
// without being read. The client joins the list only after the reply, so a failed ID, answered
// with 0, leaves the list as it was.
Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
  if (previousId != nullptr) std::free(previousId);
  char* id = SmsGenerateClientID(conn);
  if (id == nullptr) return 0;
  SmsRegisterClientReply(conn, id);
  std::free(id);
  clients.push_back(conn);
  std::fprintf(stderr, "session manager: a client registered\n");
  return 1;
}

// NewClient announces these callbacks in its mask, so each needs a function even though nothing is
// sent back for these requests.
void InteractRequest(SmsConn, SmPointer, int) {}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn, SmPointer) {}
// The outcome is only logged; main does not wait for it before it goes on.
void SaveYourselfDone(SmsConn, SmPointer, Bool success) {
  std::fprintf(stderr, "session manager: a client saved (%s)\n", success ? "done" : "failed");
}

// The ICE connection has to be fetched before SmsCleanUp frees conn. It is not closed here,
// because this callback runs inside IceProcessMessages for that same connection; it goes into
// finished, and main closes it once that call has returned.
void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  finished.push_back(SmsGetIceConnection(conn));
  SmsCleanUp(conn);
  RemoveClient(conn);
  if (dieSent) diedClientLeft = true;
  std::fprintf(stderr, "session manager: a client closed its connection\n");
}

// The properties are handed over to the callback, so it frees each of them and then the array that
// held them. None is kept.
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

// A client that asks waits for a reply, so it gets an empty list, which agrees with SetProperties
// keeping nothing.
void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

// The library calls this for a new client before it can register. The mask says which callbacks
// are filled in, so a callback added below needs its bit here as well.
Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  // This pointer comes back as the SmPointer argument of each callback. They all ignore it and use
  // the variables above instead.
  for (SmPointer* data :
       {&callbacks->register_client.manager_data, &callbacks->interact_request.manager_data,
        &callbacks->interact_done.manager_data, &callbacks->save_yourself_request.manager_data,
        &callbacks->save_yourself_phase2_request.manager_data,
        &callbacks->save_yourself_done.manager_data, &callbacks->close_connection.manager_data,
        &callbacks->set_properties.manager_data, &callbacks->delete_properties.manager_data,
        &callbacks->get_properties.manager_data}) {
    *data = nullptr;
  }
  // A nonzero status accepts the client.
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: test_session_manager ADDRESS_FILE\n");
    return 2;
  }
  // Both handlers are in place before the address file is written. A test that waits for the file
  // and then sends a signal would otherwise risk ending the process by the signal's default
  // action.
  std::signal(SIGUSR1, OnUsr1);
  std::signal(SIGUSR2, OnUsr2);
  // ICE's own handler ends the process when a client goes away without a word.
  IceSetIOErrorHandler([](IceConn) {});
  char error[256] = "";
  // This makes the session protocol known to ICE, so it comes before any connection is accepted.
  if (!SmsInitialize("tollory-test", "1.0", NewClient, nullptr, LocalOnly, sizeof error, error)) {
    std::fprintf(stderr, "session manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "session manager: %s\n", error);
    return 1;
  }
  std::vector<IceListenObj> local;
  for (int i = 0; i < count; ++i) {
    // Lets a client in without authentication data if LocalOnly agrees to its host name.
    IceSetHostBasedAuthProc(listeners[i], LocalOnly);
    char* id = IceGetListenConnectionString(listeners[i]);
    // Listening opens sockets for several transports. Only the local ones are polled and written
    // to the address file.
    if (std::strncmp(id, "local/", 6) == 0) local.push_back(listeners[i]);
    std::free(id);
  }
  if (local.empty()) {
    std::fprintf(stderr, "session manager: no local socket\n");
    return 1;
  }
  char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
  if (FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%s\n", address);
    std::fclose(out);
  }
  std::free(address);

  std::vector<IceConn> connections;
  const std::time_t end = std::time(nullptr) + 60;
  while (!diedClientLeft && std::time(nullptr) < end) {
    if (checkpointAsked) {
      // Cleared before the requests go out, so a signal that arrives while they are sent leads to
      // another checkpoint rather than being lost.
      checkpointAsked = 0;
      // The first False says that this is no shutdown, the second that the clients need not hurry.
      for (SmsConn client : clients)
        SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleAny, False);
      std::fprintf(stderr, "session manager: checkpoint asked of %zu client(s)\n", clients.size());
    }
    // dieAsked stays set, so dieSent is what keeps Die from being sent again in every round.
    if (dieAsked && !dieSent) {
      for (SmsConn client : clients) SmsDie(client);
      dieSent = true;
      std::fprintf(stderr, "session manager: Die sent to %zu client(s)\n", clients.size());
    }
    std::vector<pollfd> fds;
    for (IceListenObj listener : local)
      fds.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
    for (IceConn conn : connections) fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
    // Zero is the timeout and a negative result includes an interruption by a signal; both go back
    // to the top, where the flags and the time limit are looked at again.
    if (poll(fds.data(), fds.size(), 100) <= 0) continue;
    for (std::size_t i = 0; i < local.size(); ++i) {
      if ((fds[i].revents & POLLIN) == 0) continue;
      IceAcceptStatus status;
      IceConn conn = IceAcceptConnection(local[i], &status);
      if (conn != nullptr) connections.push_back(conn);
    }
    std::vector<IceConn> open;
    for (std::size_t i = 0; i < connections.size(); ++i) {
      IceConn conn = connections[i];
      bool broken = false;
      if ((fds[local.size() + i].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        broken = IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError;
      // A connection whose handshake is still pending is none of these and stays open for the next
      // round.
      const IceConnectStatus status = IceConnectionStatus(conn);
      bool done = broken || status == IceConnectRejected || status == IceConnectIOError;
      for (IceConn gone : finished) done = done || gone == conn;
      if (done) {
        // Without negotiation the close takes effect at once instead of first asking the other
        // side.
        IceSetShutdownNegotiation(conn, False);
        IceCloseConnection(conn);
      } else {
        open.push_back(conn);
      }
    }
    // Emptied in every round, since a later connection could get the same address as a closed one
    // and would then be closed by mistake.
    finished.clear();
    connections = open;
  }
  if (!diedClientLeft) std::fprintf(stderr, "session manager: no client left after Die\n");
  return diedClientLeft ? 0 : 1;
}
