// The authorization server's own pages. Each is whole in itself: nothing is fetched from anywhere else.

export function escapeHtml(text) {
    return String(text ?? '').replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

const style = `
body { font-family: sans-serif; background: #f4efe6; color: #2e2a24; margin: 0; }
main { max-width: 22rem; margin: 3rem auto; background: #fff; padding: 1.5rem 2rem; border-radius: 0.75rem; }
h1 { font-size: 1.4rem; margin-top: 0; }
label { display: block; margin: 0.75rem 0 0.25rem; }
input { width: 100%; box-sizing: border-box; padding: 0.5rem; font-size: 1rem; }
button { margin-top: 1rem; padding: 0.5rem 1.25rem; font-size: 1rem; }
.problem { color: #a3271b; }
`;

function page(title, content) {
    return `<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title><style>${style}</style></head>
<body><main><h1>${escapeHtml(title)}</h1>
${content}
</main></body>
</html>
`;
}

function problemLine(problem) {
    return problem ? `<p class="problem" id="problem">${escapeHtml(problem)}</p>` : '';
}

export function signInPage({ action, signUpLink, clientName, username = '', problem }) {
    return page('Sign in', `<p>to ${escapeHtml(clientName)}</p>
${problemLine(problem)}
<form method="post" action="${escapeHtml(action)}">
<label for="username">User name</label>
<input id="username" name="username" autocomplete="username" required value="${escapeHtml(username)}">
<label for="password">Password</label>
<input id="password" name="password" type="password" autocomplete="current-password" required>
<button id="sign-in" type="submit">Sign in</button>
</form>
<p><a id="sign-up" href="${escapeHtml(signUpLink)}">Make a new account</a></p>`);
}

export function signUpPage({ action, signInLink, username = '', problem }) {
    return page('Make an account', `${problemLine(problem)}
<form method="post" action="${escapeHtml(action)}">
<label for="username">User name</label>
<input id="username" name="username" autocomplete="username" required value="${escapeHtml(username)}">
<label for="password">Password</label>
<input id="password" name="password" type="password" autocomplete="new-password" required>
<button id="sign-up" type="submit">Make the account</button>
</form>
<p><a id="sign-in" href="${escapeHtml(signInLink)}">I have an account</a></p>`);
}

/// The form is the server's own, with its check against forged requests; the buttons submit it.
export function signOutPage({ form }) {
    return page('Sign out', `${form}
<p>Sign out of every app on this device?</p>
<button id="sign-out" type="submit" form="op.logoutForm" name="logout" value="yes">Sign out</button>
<button id="stay" type="submit" form="op.logoutForm">Stay signed in</button>`);
}

export function signedOutPage() {
    return page('Signed out', '<p>You are signed out. You can close this window.</p>');
}

/// The family's own page for deleting its account: the account's user name and password say who asks.
export function deleteAccountPage({ action, username = '', problem }) {
    return page('Delete the account', `${problemLine(problem)}
<p>The account, its children's profiles and their progress are deleted for good, in every app.</p>
<form method="post" action="${escapeHtml(action)}">
<label for="username">User name</label>
<input id="username" name="username" autocomplete="username" required value="${escapeHtml(username)}">
<label for="password">Password</label>
<input id="password" name="password" type="password" autocomplete="current-password" required>
<button id="delete-account" type="submit">Delete the account</button>
</form>`);
}

export function accountDeletedPage() {
    return page('Account deleted', '<p>The account is deleted. You can close this window.</p>');
}

export function errorPage({ error, description }) {
    return page('Something went wrong', `<p class="problem" id="problem">${escapeHtml(error)}</p>
<p>${escapeHtml(description)}</p>`);
}
