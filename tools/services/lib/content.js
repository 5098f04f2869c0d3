// The family backend's content network, which serves the screenshots of the maker's apps by their ids, and the store's
// web pages of those apps. The screenshots are our own pictures: drawn ones beside this file, and the game's own.
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { FileAnswer, HttpError, PlainText } from './standin.js';

export const contentPath = '/content/';
export const storePagePath = '/store/apps/details';

const folders = [new URL('../content/', import.meta.url), new URL('../../../docs/screenshots/', import.meta.url)];
const types = { '.svg': 'image/svg+xml', '.png': 'image/png' };

export function addContentRoutes(standIn) {
    standIn.route('GET', `${contentPath}{id}`, { auth: 'none' }, async ({ params }) => {
        const { id } = params;
        const type = types[id.slice(id.lastIndexOf('.'))];
        // Only a plain file name, so that no id reaches outside the folders.
        if (!/^[\w-]+\.\w+$/.test(id) || !type) throw new HttpError(404, 'there is no such content');
        for (const folder of folders) {
            try {
                return new FileAnswer(await readFile(fileURLToPath(new URL(id, folder))), type);
            } catch {
                // Not in this folder.
            }
        }
        throw new HttpError(404, 'there is no such content');
    });

    standIn.route('GET', storePagePath, { auth: 'none' }, ({ url }) => {
        const id = url.searchParams.get('id');
        if (!id) throw new HttpError(400, 'the store page needs an "id"');
        return new PlainText(`The store's page of ${id}.\n`);
    });
}
