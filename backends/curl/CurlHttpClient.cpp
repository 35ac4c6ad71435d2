/*
 * Runs HTTP requests on a worker thread that alone drives the transfers, and hands the answers
 * back to the thread that calls poll(). A Job travels from queued_ through the worker's own
 * running map to done_, and poll() then runs its callback. The mutex guards both queues and the
 * stop flag; inFlight_ is left outside it, so send(), poll() and waitForAnswer() belong on one
 * thread.
 */
#include "backends/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// libcurl holds raw pointers into the request body, response and error buffer, so a Job must stay
// at one address until its easy handle is cleaned up. Passing it on by unique_ptr ensures that.
struct CurlHttpClient::Job {
    HttpRequest request;
    HttpCallback done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool truncated = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    const size_t n = size * count;
    // Any count other than n makes libcurl fail the transfer, so an oversized answer arrives as an
    // error with status 0, not as a cut body. Exactly 4 MB still passes.
    if (out->size() + n > CurlHttpClient::kMaxAnswerBytes) return 0;  // ends the transfer
    out->append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<HttpResponse*>(user);
    const size_t n = size * count;
    // libcurl's header data is not null-terminated, so it is copied before atof reads it.
    std::string line(data, n);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // Seconds only; the HTTP-date form is rare for an API and is read as none.
        if (name == "retry-after")
            response->retryAfterSeconds = std::atof(line.c_str() + colon + 1);
    }
    return n;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    globalInit();
    multi_ = curl_multi_init();
    // Started last, because work() reads multi_ at once.
    worker_ = std::thread([this] { work(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the worker's wait so that it sees stopping_. The join must precede the cleanup,
    // as the worker uses the multi handle until it ends.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::send(HttpRequest request, HttpCallback done) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    ++inFlight_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(job));
    }
    // A wakeup sent while the worker is not waiting makes its next curl_multi_poll return at once,
    // so a job queued just after the worker emptied the queue is not delayed.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::poll() {
    std::deque<std::unique_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue lets callbacks run without the lock, so a callback may call
        // send(), which locks the same mutex.
        ready.swap(done_);
    }
    for (auto& job : ready) {
        // Lowered before the callback, which therefore no longer counts its own request.
        --inFlight_;
        if (job->done) job->done(job->response);
    }
}

void CurlHttpClient::waitForAnswer(double seconds) {
    if (inFlight_ == 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns on the first waiting answer or at the timeout. It runs no callbacks; poll() must
    // follow.
    answered_.wait_for(lock, std::chrono::duration<double>(seconds),
                       [this] { return !done_.empty(); });
}

void CurlHttpClient::work() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Job>> running;
    // Call only once the job's easy handle is gone, since a transfer uses the header list until
    // then.
    auto finish = [&](std::unique_ptr<Job> job) {
        curl_slist_free_all(job->headers);
        job->headers = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(job));
        answered_.notify_all();
    };
    while (true) {
        std::deque<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            incoming.swap(queued_);
        }
        for (auto& job : incoming) {
            CURL* easy = curl_easy_init();
            if (!easy) {
                // The failure still goes through done_, so the callback runs and inFlight_ comes
                // down again.
                job->response.error = "the HTTP library could not start a request";
                finish(std::move(job));
                continue;
            }
            const HttpRequest& r = job->request;
            curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            // Keeps libcurl from using signals for timeouts, which is unsafe in a threaded
            // program.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            // 2.5 seconds become 2500 ms; libcurl takes 0 as no limit.
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(r.timeoutSeconds * 1000));
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
            if (r.method == "GET") {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            } else {
                // CUSTOMREQUEST changes only the method word; POSTFIELDS makes libcurl send the
                // body, which it reads in place without copying.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            }
            // No "Expect: 100-continue" pause before a body.
            job->headers = curl_slist_append(job->headers, "Expect:");
            for (const auto& [name, value] : r.headers) {
                std::string line = name;
                line += ": ";
                line += value;
                job->headers = curl_slist_append(job->headers, line.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job->response.body);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job->response);
            job->easy = easy;
            curl_multi_add_handle(multi, easy);
            running[easy] = std::move(job);
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = running.find(easy);
            if (it == running.end()) continue;
            std::unique_ptr<Job> job = std::move(it->second);
            running.erase(it);
            // CURLE_OK means that an HTTP answer arrived, whatever its code: a 404 keeps its
            // status and body.
            if (msg->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                job->response.status = int(status);
            } else {
                job->response.status = 0;
                // Drops a partly received body, so a failed transfer never passes for an answer.
                job->response.body.clear();
                job->response.error =
                    job->error[0] ? job->error : curl_easy_strerror(msg->data.result);
            }
            // The message is no longer valid after this call, so its result has to be read before.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            finish(std::move(job));
        }
        // Sleeps until a socket is ready, a libcurl timer is due, a wakeup comes or a second has
        // passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before the destructor cleans that up.
    for (auto& [easy, job] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(job->headers);
    }
}

}  // namespace engine
