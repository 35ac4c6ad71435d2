-- wrk: POST /v1/games, each request a real game log and a player's token, taken in turn
-- from the files wrk.logs and wrk.tokens (one a line) written by bench/server/run.
local logs, tokens = {}, {}
local function lines(path, into)
  for line in io.lines(path) do into[#into + 1] = line end
end
local folder = os.getenv("ZG_BENCH_FOLDER")
lines(folder .. "/logs", logs)
lines(folder .. "/tokens", tokens)
local n = 0
function init(args)
  n = math.random(1, #tokens)
end
function request()
  n = n + 1
  return wrk.format("POST", "/v1/games", {
    ["Authorization"] = "Bearer " .. tokens[(n % #tokens) + 1],
    ["Content-Type"] = "application/json",
  }, logs[(n % #logs) + 1])
end
