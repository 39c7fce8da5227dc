// The batch's rows: one a distinct source, each in one state. A row starts
// pending and is settled once, by the checks, the questions or the
// processing; the report shows each settled state by its outcome.

var RowState = Object.freeze({
    PENDING: Object.freeze({ outcome: "" }),
    PROCESSED: Object.freeze({ outcome: "processed" }),
    FAILED: Object.freeze({ outcome: "failed" }),
    ALREADY_PROCESSED: Object.freeze({ outcome: "already processed" }),
    LEFT_OUT: Object.freeze({ outcome: "left out" })
});

// Where a row's target comes from; a row without one asks the user.
var TargetFrom = Object.freeze({
    NONE: "none",
    LIST: "the list",
    PICKED: "picked"
});

// A pending row of `source`, whose result, by the host's naming, is
// `result` ({ path, present }, with the `target` that a present result
// names).
function Row(source, identity, result) {
    this.source = source;
    this.identity = identity;
    this.target = null;
    this.targetIdentity = null;
    this.targetFrom = TargetFrom.NONE;
    // Each target that the list names for the source, once: more than one
    // is a conflict, never settled by taking one of them.
    this.listedTargets = [];
    this.result = result.path;
    this.present = result.present;
    this.resultTarget = result.target;
    this.state = RowState.PENDING;
    this.reason = "";
}

// A target that the list names for the row, by its path and identity.
Row.prototype.nameTarget = function (path, identity) {
    for (var index = 0; index < this.listedTargets.length; index++) {
        if (this.listedTargets[index].identity === identity) {
            return;
        }
    }
    this.listedTargets.push({ path: path, identity: identity });
    if (this.listedTargets.length === 1) {
        this.target = path;
        this.targetIdentity = identity;
        this.targetFrom = TargetFrom.LIST;
    }
};

// Settling a row twice would lose what became of it first: that is a fault
// of the wizard, never of the user's files.
Row.prototype.settle = function (state, reason) {
    if (this.state !== RowState.PENDING) {
        throw new Error(this.source + " is " + this.state.outcome + " already, so it cannot be " + state.outcome);
    }
    this.state = state;
    this.reason = reason;
};

Row.prototype.isPending = function () {
    return this.state === RowState.PENDING;
};

// Whether the row has a result to show: one written now or found there.
Row.prototype.hasResult = function () {
    return this.state === RowState.PROCESSED || this.state === RowState.ALREADY_PROCESSED;
};

function sourceFiles(count) {
    return count + (count === 1 ? " source file" : " source files");
}

// The log shows what cannot be seen in the name and the reason; the report
// keeps them as they are.
function leaveOut(row, reason) {
    host.log(visibleText("Left out " + row.source + ": " + reason));
    row.settle(RowState.LEFT_OUT, reason);
}

function rowsToProcess(rows) {
    var pending = [];
    for (var index = 0; index < rows.length; index++) {
        if (rows[index].isPending()) {
            pending.push(rows[index]);
        }
    }
    return pending;
}

function countOf(rows, state) {
    var count = 0;
    for (var index = 0; index < rows.length; index++) {
        count += rows[index].state === state ? 1 : 0;
    }
    return count;
}
